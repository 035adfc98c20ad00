/*
 * Steers the first level's bag tutorial by reacting to events: OnEnable connects handlers to step,
 * sequence, button and signal events, and OnDisable drops them together. Step starts decide which
 * items may be dragged and which buttons show, while an inventory update records the item, fills
 * focus targets that are still empty and may move the sequence ahead. Delayed work goes through
 * InvokeLater, so the level and the dock are read when the callback runs, not when it was
 * scheduled.
 */
#include "tutorial/FtueInventory.hpp"

#include "board/BagDraggableItem.hpp"
#include "board/DraggableItem.hpp"
#include "board/GridCell.hpp"
#include "board/GridManager.hpp"
#include "board/InventorySignals.hpp"
#include "board/ShapeSquare.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "tutorial/FtueSequence.hpp"
#include "tutorial/FtueStep.hpp"
#include "tutorial/FtueStepFocusWorldObject.hpp"

namespace {

void Show(engine::Button* button, bool shown) {
    if (button) button->sceneObject().SetActive(shown);
}

// An unassigned step counts as not running, so it never holds back the jump in MaybeJump.
bool Running(const engine::Ref<FtueStep>& step) {
    return step && step->IsRunning();
}

}  // namespace

// Without a GameLoader FirstLevel is false, and without a GridManager a target lookup returns
// null.
void FtueInventory::Inject(engine::Resolver& resolver) {
    _gameLoader = resolver.TryResolve<GameLoader>();
    _gridManager = resolver.TryResolve<GridManager>();
    _signal = &resolver.signalBus();
}

void FtueInventory::OnEnable() {
    _draggableItemsInGrid.clear();
    auto onStart = [this](engine::Ref<FtueStep>& step, void (FtueInventory::*handler)(FtueStep*)) {
        if (step) _subscriptions += step->OnStarted.Connect(this, handler);
    };
    if (ftueCoinBagFocus)
        _subscriptions += ftueCoinBagFocus->OnStarted.Connect(this, &FtueInventory::OnStarted);
    onStart(refreshShowStep, &FtueInventory::OnRefreshShow);
    onStart(fightShowStep, &FtueInventory::OnFightShow);
    onStart(drop1Step, &FtueInventory::DroppingStarted);
    // The cast names the overload with a step parameter, which also locks the items already
    // placed; the handler of drop1Step leaves those alone.
    for (engine::Ref<FtueStep>* step :
         {&drop2Step, &drop3Step, &drop4Step, &drop5Step, &drop6Step, &drop7Step})
        onStart(*step,
                static_cast<void (FtueInventory::*)(FtueStep*)>(&FtueInventory::SetFtueDraggable));
    // Hooked to the completion of the last drop, not its start, so the limits hold until that drop
    // is done.
    if (drop7Step)
        _subscriptions += drop7Step->OnCompleted.Connect(this, &FtueInventory::ResetDraggables);
    if (extensionFtue)
        _subscriptions += extensionFtue->OnSequenceCompleted.Connect(
            this, &FtueInventory::OnExtensionFtueCompleted);
    if (refreshButton)
        _subscriptions += refreshButton->OnClick.Connect([this] { OnRefreshClicked(); });
    if (_signal) {
        _subscriptions += _signal->Connect<InventorySignals::InventoryUpdated>(
            [this](const InventorySignals::InventoryUpdated& s) {
                OnInventoryUpdated(s.DraggableItem);
            });
        _subscriptions += _signal->Connect<CombatSignals::WaveCompleted>(
            [this](const CombatSignals::WaveCompleted& s) { OnWaveCompleted(s.WaveNumber); });
    }
}

void FtueInventory::OnDisable() {
    _subscriptions.Clear();
}

bool FtueInventory::FirstLevel() const {
    return _gameLoader && _gameLoader->CurrentProgression() == 1;
}

void FtueInventory::OnStart() {
    engine::Tween::InvokeLater(
        *this, 1.0f,
        [](FtueInventory& self) {
            // On another level the buttons, the sequence and the items stay as they are.
            if (!self.FirstLevel()) return;
            Show(self.refreshButton.Get(), false);
            Show(self.fightButton.Get(), false);
            Show(self.refreshGuaranteeButton.Get(), false);
            if (self.inventoryFtue) self.inventoryFtue->StartSequence();
            // Limits the dock from the outset, whatever the first step of the sequence is.
            self.SetFtueDraggable();
        },
        true);
}

void FtueInventory::DockItems(std::vector<DraggableItem*>& out) const {
    out.clear();
    engine::Transform* parent = itemHoldersParent.Get();
    if (!parent) return;
    parent->sceneObject().GetComponentsInChildren(out, false);
}

// Allows the first item found in the dock and blocks the rest: with A, B and C docked, A can be
// dragged and B and C cannot. Once A has left the dock, the next call frees B. Null entries do not
// use up the first place.
void FtueInventory::SetFtueDraggable() {
    std::vector<DraggableItem*> dock;
    DockItems(dock);
    bool first = true;
    for (DraggableItem* item : dock) {
        if (!item) continue;
        item->AllowInteraction(first);
        first = false;
    }
}

void FtueInventory::SetFtueDraggable(FtueStep*) {
    SetFtueDraggable();
    for (auto& item : _draggableItemsInGrid)
        if (item) item->AllowInteraction(false);
}

void FtueInventory::DroppingStarted(FtueStep*) {
    SetFtueDraggable();
}

void FtueInventory::ResetDraggables(FtueStep*) {
    std::vector<DraggableItem*> dock;
    DockItems(dock);
    for (DraggableItem* item : dock)
        if (item) item->AllowInteraction(true);
    for (auto& item : _draggableItemsInGrid)
        if (item) item->AllowInteraction(true);
}

void FtueInventory::OnInventoryUpdated(DraggableItem* item) {
    _draggableItemsInGrid.emplace_back(item);
    for (auto [focus, type] : {std::pair{ftueCoinBagFocus.Get(), coinItemData},
                               std::pair{ftueDaggerFocus.Get(), daggerItemData}}) {
        // A target already set is kept. An empty one is looked up on the board, and a step that is
        // already running executed without it, so Execute runs again to pick it up.
        if (!focus || focus->targetObject) continue;
        focus->targetObject = GetItemTypeObject(type);
        if (focus->IsRunning()) focus->Execute();
    }
    // The dock is counted a quarter of a second after the update, not while the signal is being
    // handled.
    engine::Tween::InvokeLater(
        *this, 0.25f, [](FtueInventory& self) { self.MaybeJump(); }, true);
}

// Moves the sequence on when the player has emptied the dock ahead of the script. The first line
// keeps a step that is already running from being started again; after that, a hidden refresh
// button leads to refreshShowStep, and otherwise a hidden fight button leads to coinShowStep.
void FtueInventory::MaybeJump() {
    if (Running(refreshShowStep) || Running(fightShowStep) || Running(coinShowStep)) return;
    const engine::Transform* dock = itemHoldersParent.Get();
    if (!dock || dock->childCount() > 0 || !inventoryFtue) return;
    const engine::Button* refresh = refreshButton.Get();
    const engine::Button* fight = fightButton.Get();
    if (refresh && !refresh->sceneObject().activeInHierarchy())
        inventoryFtue->SkipTo(refreshShowStep.Get());
    else if (fight && !fight->sceneObject().activeInHierarchy())
        inventoryFtue->SkipTo(coinShowStep.Get());
}

// Walks from cell to shape square to item to bag data, where each link may be null, and returns
// the first match in cell order. Types are compared by address, so two records with equal contents
// do not match.
engine::Transform* FtueInventory::GetItemTypeObject(const BagItemTypeData* type) const {
    if (!_gridManager || !type) return nullptr;
    for (const auto& cell : _gridManager->ActiveGridCells()) {
        const ShapeSquare* square = cell ? cell->OccupyingShape() : nullptr;
        DraggableItem* item = square ? square->DraggableItem() : nullptr;
        const BagDraggableItem* bag = item ? item->BagDraggableItem() : nullptr;
        const BagItemData* data = bag ? bag->ItemData() : nullptr;
        if (data && data->itemType == type) return &item->transform();
    }
    return nullptr;
}

// Runs inside the step's OnStarted, before its Execute reads targetObject. With no coin bag on the
// board the target becomes null, and OnInventoryUpdated can fill it later.
void FtueInventory::OnStarted(FtueStep*) {
    if (ftueCoinBagFocus) ftueCoinBagFocus->targetObject = GetItemTypeObject(coinItemData);
}

void FtueInventory::OnRefreshShow(FtueStep*) {
    Show(refreshButton.Get(), true);
}

void FtueInventory::OnFightShow(FtueStep*) {
    Show(refreshGuaranteeButton.Get(), false);
    Show(refreshButton.Get(), false);
    Show(fightButton.Get(), true);
}

void FtueInventory::OnRefreshClicked() {
    // Outside an active tutorial step a click leaves the button visible.
    if (!inventoryFtue || !inventoryFtue->IsActive()) return;
    engine::Tween::InvokeLater(
        *this, 0.5f, [](FtueInventory& self) { Show(self.refreshButton.Get(), false); }, true);
}

void FtueInventory::OnWaveCompleted(int waveNumber) {
    // Each wave schedules a call, but only wave 1 on the first level gets through; after wave 2
    // the callback does nothing.
    engine::Tween::InvokeLater(
        *this, 2.0f,
        [waveNumber](FtueInventory& self) {
            if (self.FirstLevel() && waveNumber == 1) self.StartExtensionFtue();
        },
        true);
}

void FtueInventory::StartExtensionFtue() {
    engine::Transform* dock = itemHoldersParent.Get();
    // GetChild(0) below needs at least one docked item, so an empty dock ends here with a log
    // entry.
    if (!dock || dock->childCount() == 0) {
        engine::Log::Error("FtueInventory: the dock holds no item for the extension.");
        return;
    }
    if (ftueExtensionFocus) ftueExtensionFocus->targetObject = dock->GetChild(0);
    if (extensionFtue) extensionFtue->StartSequence();
}

void FtueInventory::OnExtensionFtueCompleted(FtueSequence*) {
    Show(refreshButton.Get(), true);
    Show(fightButton.Get(), true);
    Show(refreshGuaranteeButton.Get(), true);
}
