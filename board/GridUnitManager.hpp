#pragma once

#include <vector>

#include "board/InventorySignals.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class LineRenderer;
class SignalBus;
}  // namespace engine
class BagItemData;
class DraggableItem;
class GameLoader;
class GridCell;
class GridManager;
class InventoryManager;
class UnitBase;

// The battle scene's board controller: shortly after the scene starts it puts the level's light
// sources (on a cell or just outside the grid's edge) and predefined pieces on the board, each
// checked against the neighbour rules. During the level it keeps the units standing on the board,
// re-casts every source's rays whenever the board changes, keeps the dock's units inactive,
// starts the battle phase of all units when the fight begins and shows the sell cell while the
// board is open.
class GridUnitManager : public engine::Component {
public:
    // After the component starts, in unscaled seconds.
    static constexpr float kSetUpDelay = 0.1f;
    // Scaled seconds.
    static constexpr float kSourceLandingDelay = 0.1f;
    // Unscaled seconds.
    static constexpr float kPredefinedLandingDelay = 0.2f;
    // Unscaled seconds between re-arming the units and casting the rays.
    static constexpr float kCastDelay = 0.1f;
    static constexpr float kSpawnHeight = 1000.0f;

    // The item placed for every light source of the level.
    const BagItemData* LightSourceItemData = nullptr;
    engine::Ref<engine::Transform> frontSourceInputPoint;
    // Shown only when the power line bends through it.
    engine::Ref<engine::Transform> gridBottomLeftConnectionPoint;
    // The power line to a single light source on the left side.
    engine::Ref<engine::LineRenderer> powerlineRenderer;
    bool filterAdjacentGridCellsWithAllUnitTypes = true;
    bool filterAdjacentGridCellsWithSourceUnit = true;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    void GenerateDefaultLightSources();
    void GeneratePredefinedItems();
    bool IsValidPositioning(const GridCell* gridCell, engine::Vector2 unitPosition) const;
    void RefreshGridRays();
    void UpdateInventoryItems();

    void OnItemPlaced(const InventorySignals::ItemPlaced& signal);
    void OnItemUnPlaced(const InventorySignals::ItemUnplaced& signal);
    void OnInventoryUpdated();
    void OpenInventory();
    void OnInventoryModificationCompleted();

    // The level's light sources and fixed pieces have landed (or were refused).
    bool SetUpDone() const { return _setUpStarted && _pendingPlacements == 0; }

    // The registered board units, in registration order.
    const std::vector<engine::Ref<UnitBase>>& GridUnitList() const { return _gridUnitList; }

private:
    void PlaceSource(engine::Ref<DraggableItem> item, int x, int y, engine::Vector3 rotation,
                     bool drawLine);
    void PlacePredefined(engine::Ref<DraggableItem> item, engine::Vector2 position, bool isMovable);
    void DrawPowerLine(const DraggableItem& item, int y);
    // Every registered source casts.
    void CastSourceRays();
    DraggableItem* MakeItem(const BagItemData& data);
    // The wave is over (or the base fell, or the board opened): rays are re-cast for the board.
    void OnFightEnded();
    void StartBattlePhase();

    engine::Ref<InventoryManager> _inventoryManager;
    engine::Ref<GameLoader> _levelManager;
    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<GridManager> _gridManager;
    std::vector<engine::Ref<UnitBase>> _gridUnitList;
    // Scratch for the dock's units.
    std::vector<UnitBase*> _dockUnits;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
    // From the fight's start until the wave ends, the base falls or the board opens again.
    bool _inFight = false;
    bool _setUpStarted = false;
    // Set-up pieces made and not yet landed.
    int _pendingPlacements = 0;
};
