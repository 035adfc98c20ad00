#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/GridCell.hpp"
#include "board/TrackLevelProgressData.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Vector2.hpp"
#include "framework/signals/CombatSignals.hpp"

namespace engine {
class SignalBus;
}  // namespace engine
class GameLoader;
class GridManager;
class GridUnitManager;
class InventoryManager;
class PlayerHealth;
class SkillSelection;

// Keeps the running battle's snapshot for a later resume (from the second level of the
// progression on): after each completed wave the whole record, patched while the board is open
// when the coins or the dock change, and the items on the grid on every board change. When the
// menu's resume has set the game loader's flag it rebuilds the battle from them once the board's
// set-up has landed. The two savers keep the two records; every write carries both.
class InventoryTracker : public engine::Component {
public:
    using PlacementList = std::vector<BagItemPlacementData>;
    using LevelProgress = std::optional<TrackLevelProgressData>;

    // Editor-set: the board's set-up (light sources, fixed pieces), which a restore waits for.
    engine::Ref<GridUnitManager> gridUnitManager;

    engine::Event<const PlacementList&> OnInventoryItemChanged;
    engine::Event<const LevelProgress&> OnLevelProgressChanged;
    // The two records must reach the file now, not at the savers' next second.
    engine::Event<> OnWriteNow;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    // For the savers.
    const LevelProgress& GetEntitiesForLevelProgress() const { return _trackLevelProgress; }
    TrackLevelProgressData GetEntitiesDefaultForLevelProgress() const { return {}; }
    // A loaded none is ignored.
    void SetEntitiesForLevelProgress(const LevelProgress& entities);
    const PlacementList& GetEntitiesForInventoryItems() const { return _bagItemPlacementData; }
    PlacementList GetEntitiesDefaultForInventoryItems() const { return {}; }
    void SetEntitiesForInventoryItems(const PlacementList& entities);

    // Snapshot parts.
    void TrackLevelProgress(int lastPlayedWaveNumber, int playerCurrentHealth);
    // False (with the warning) when an item has no used cells; the list is then not raised.
    bool TrackInventory();
    void UpdateDockItemsInLevelProgress();
    void UpdateSilverCoinsInLevelProgress();
    const std::vector<int>& GetIndexNumberFromSkillSelection();

    // Restore parts.
    void RestoreProgress();
    bool RestoreLevelProgress();
    void RestoreInventory();
    // The cell at each coordinate (truncated), made usable when it is not yet.
    GridCellList GetGridCellListWithCoordinates(const std::vector<engine::Vector2>& coordinates);
    void ActivateLoadedSkills(const std::vector<int>& indexList);

    // Signal handlers.
    void OnInventoryUpdated();
    void OnWaveCompleted(const CombatSignals::WaveCompleted& signal);
    void OnItemUnPlaced();
    void OnItemMerged();
    void OnLevelComplete();

    // The battle has decided between a restore and a fresh snapshot.
    bool HasBegun() const { return _begun; }
    bool Restored() const { return _restored; }
    int LastPlayedWaveNumber() const { return _lastPlayedWaveNumber; }

private:
    bool Tracking() const;
    int CurrentProgression() const;
    // Once the set-up has landed: a restore when one was asked for, else a new snapshot.
    void Begin();
    void StartNewSnapshot();
    // Resolves every saved item and checks the snapshot against the level; false with the
    // reason when any part of it does not fit.
    bool SnapshotFits(std::string& why);
    void RemoveMovableSetUpPieces();
    // The frozen set-up piece already standing where the placement was saved.
    bool IsSetUpPiece(const BagItemPlacementData& placement) const;
    std::vector<BagItemReference> DockItems() const;
    // The list of the items on the grid, without raising; false (the old list kept) when an
    // item has no used cells.
    bool BuildPlacements();
    void RaiseBoth();
    void WriteNow();

    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<GameLoader> _gameLoader;
    engine::Ref<InventoryManager> _inventoryManager;
    engine::Ref<SkillSelection> _skillSelection;
    engine::Ref<GridManager> _gridManager;
    engine::Ref<PlayerHealth> _playerHealth;

    PlacementList _bagItemPlacementData;
    LevelProgress _trackLevelProgress = TrackLevelProgressData{};
    int _lastPlayedWaveNumber = 0;
    std::vector<int> _selectedSkillsIndexNumber;
    PlacementList _scratchPlacements;

    bool _begun = false;
    bool _restored = false;
    bool _restoring = false;
    // From the fight button to the wave's end: the snapshot stays as the wave began.
    bool _inFight = false;
    // Changes seen this frame, taken in at the frame's end.
    bool _placementsChanged = false;
    bool _dockChanged = false;
    bool _coinsChanged = false;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
