/*
 * Declares the component that ties two tutorial sequences to the board: inventoryFtue runs from
 * the start of the first level, extensionFtue after its first wave. Steps reach it through
 * handlers that take the event's argument, and board changes come back through OnInventoryUpdated.
 */
#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

namespace engine {
class Button;
class SceneObject;
class SignalBus;
class Transform;
}  // namespace engine
class BagItemTypeData;
class DraggableItem;
class FtueSequence;
class FtueStep;
class FtueStepFocusWorldObject;
class GameLoader;
class GridManager;

// The bag tutorial: hands out the dock's items one drop at a time, points at the coin bag and
// the dagger once they are on the board, reveals the refresh and fight buttons step by step,
// and after the first wave runs its extension.
class FtueInventory : public engine::Component {
public:
    engine::Ref<FtueSequence> inventoryFtue;
    // The start of a drop step leaves just the first dock item draggable; completing the seventh
    // frees the docked and the placed items.
    engine::Ref<FtueStep> drop1Step;
    engine::Ref<FtueStep> drop2Step;
    engine::Ref<FtueStep> drop3Step;
    engine::Ref<FtueStep> drop4Step;
    engine::Ref<FtueStep> drop5Step;
    engine::Ref<FtueStep> drop6Step;
    engine::Ref<FtueStep> drop7Step;
    engine::Ref<FtueStep> refreshShowStep;
    engine::Ref<FtueStep> fightShowStep;
    engine::Ref<FtueStep> coinShowStep;
    engine::Ref<FtueStepFocusWorldObject> ftueDaggerFocus;
    engine::Ref<FtueStepFocusWorldObject> ftueCoinBagFocus;
    // Matched by address against the itemType of items on the board, so both must point at the
    // very records those items use.
    const BagItemTypeData* coinItemData = nullptr;
    const BagItemTypeData* daggerItemData = nullptr;
    engine::Ref<engine::Button> refreshButton;
    engine::Ref<engine::Button> refreshGuaranteeButton;
    engine::Ref<engine::Button> fightButton;
    engine::Ref<engine::Transform> itemHoldersParent;
    engine::Ref<FtueSequence> extensionFtue;
    // Its target is set to the dock's first child right before extensionFtue starts.
    engine::Ref<FtueStepFocusWorldObject> ftueExtensionFocus;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    void OnInventoryUpdated(DraggableItem* item);
    void OnWaveCompleted(int waveNumber);
    void OnRefreshClicked();
    void OnRefreshShow(FtueStep* step);
    void OnFightShow(FtueStep* step);
    void DroppingStarted(FtueStep* step);
    void SetFtueDraggable(FtueStep* step);
    void OnStarted(FtueStep* step);
    void ResetDraggables(FtueStep* step);
    void OnExtensionFtueCompleted(FtueSequence* sequence);
    // Touches the dock alone, unlike the overload with a step.
    void SetFtueDraggable();
    engine::Transform* GetItemTypeObject(const BagItemTypeData* type) const;
    void StartExtensionFtue();

    const std::vector<engine::Ref<DraggableItem>>& DraggableItemsInGrid() const {
        return _draggableItemsInGrid;
    }

private:
    bool FirstLevel() const;
    void DockItems(std::vector<DraggableItem*>& out) const;
    void MaybeJump();

    GameLoader* _gameLoader = nullptr;
    GridManager* _gridManager = nullptr;
    engine::SignalBus* _signal = nullptr;
    // Gains one entry per OnInventoryUpdated call and is emptied in OnEnable. Entries are not
    // removed when an item goes away, so readers must test each for null.
    std::vector<engine::Ref<DraggableItem>> _draggableItemsInGrid;
    engine::ScopedConnections _subscriptions;
};
