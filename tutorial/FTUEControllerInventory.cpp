/*
 * Leads the player through dragging, refreshing, merging and fighting, with a goal recording each
 * step. Signals drive the first three: a level start shows a moving hand, a drag's start stops it,
 * its end points to the refresh button, and a refresh starts the merge hint. The fight step is
 * found by OnUpdate, which watches for an empty dock. handImage loops under _isFtueActive and
 * _pass, while handImage2 is the still hand shared by the refresh and fight steps.
 */
#include "tutorial/FTUEControllerInventory.hpp"

#include "board/DraggableItem.hpp"
#include "board/InventoryManager.hpp"
#include "board/InventorySignals.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "tutorial/Checkpoint.hpp"
#include "tutorial/FocusedMaskView.hpp"

namespace {

// A null goal is neither fresh nor done, so a step whose goal isn't assigned doesn't start through
// this test.
bool Fresh(const Checkpoint* checkpoint) {
    return checkpoint && !checkpoint->presented && !checkpoint->completed;
}

// Needs both flags: a goal completed without being presented, as ForcePreconditionsMet can leave
// it, doesn't count.
bool Done(const Checkpoint* checkpoint) {
    return checkpoint && checkpoint->presented && checkpoint->completed;
}

}  // namespace

void FTUEControllerInventory::Inject(engine::Resolver& resolver) {
    _inventoryManager = resolver.TryResolve<InventoryManager>();
    _signal = &resolver.signalBus();
}

void FTUEControllerInventory::OnEnable() {
    // The bus comes from Inject, so that must run before enabling or no signal is heard.
    if (!_signal) return;
    _subscriptions += _signal->Connect<CombatSignals::LevelStarted>(
        [this](const CombatSignals::LevelStarted&) { OnLevelStarted(); });
    _subscriptions += _signal->Connect<InventorySignals::FirstTimeLevelStarted>(
        [this](const InventorySignals::FirstTimeLevelStarted&) { StartFtue(); });
    _subscriptions += _signal->Connect<InventorySignals::DragStarted>(
        [this](const InventorySignals::DragStarted&) { StopFtue(); });
    _subscriptions += _signal->Connect<InventorySignals::DragEnded>(
        [this](const InventorySignals::DragEnded&) { ShowHand(); });
    _subscriptions += _signal->Connect<InventorySignals::RefreshInventory>(
        [this](const InventorySignals::RefreshInventory&) { OnFirstRefresh(); });
    _subscriptions += _signal->Connect<InventorySignals::ItemMerged>(
        [this](const InventorySignals::ItemMerged&) { OnItemMerged(); });
}

void FTUEControllerInventory::OnDisable() {
    _subscriptions.Clear();
}

// The button handlers are added directly and not kept in _subscriptions, so OnDisable leaves them
// in place and they must be taken off here.
void FTUEControllerInventory::OnDestroy() {
    if (engine::Button* button = refreshButton.Get())
        button->OnClick.Remove(this, &FTUEControllerInventory::HideHand);
    if (engine::Button* button = fightButton.Get())
        button->OnClick.Remove(this, &FTUEControllerInventory::HideHandForFightButton);
}

void FTUEControllerInventory::OnStart() {
    for (engine::Image* hand : {handImage.Get(), handImage2.Get()})
        if (hand) hand->preserveAspect = true;
}

void FTUEControllerInventory::OnLevelStarted() {
    if (!Fresh(dragAndDropCheckpoint)) return;
    // This component listens to the signal too and answers it with StartFtue, which sets the hand
    // moving.
    if (_signal) _signal->Fire(InventorySignals::FirstTimeLevelStarted{});
    dragAndDropCheckpoint->Present();
    // Both buttons stay hidden until their steps: ShowRefreshButton and ActiveFightButton bring
    // them back.
    if (engine::Button* button = refreshButton.Get()) button->sceneObject().SetActive(false);
    if (engine::Button* button = fightButton.Get()) button->sceneObject().SetActive(false);
}

// Goes from world to screen to the canvas's local space. Without a camera the world x and y serve
// as the screen point, and without a canvas rect the screen point is returned as it is.
engine::Vector2 FTUEControllerInventory::WorldToCanvasPosition(engine::Vector3 world) const {
    const engine::Camera* camera = engine::Camera::main();
    const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(world) : world;
    engine::Vector2 local{screen.x, screen.y};
    if (engine::Canvas* target = canvas.Get())
        if (auto* rect = target->GetComponent<engine::RectTransform>())
            rect->ScreenPointToLocalPoint({screen.x, screen.y}, local);
    return local;
}

void FTUEControllerInventory::StartFtue() {
    engine::Transform* start = from.Get();
    engine::Transform* end = to.Get();
    // Repeats of the loop come through this overload, so they run between from and to, and end
    // once _isFtueActive is false or either point is missing.
    if (!_isFtueActive || !start || !end) return;
    StartFtue(start->position(), end->position());
}

void FTUEControllerInventory::StartFtue(engine::Vector3 start, engine::Vector3 end) {
    engine::Image* hand = handImage.Get();
    if (!_isFtueActive || !hand) return;
    auto* rect = hand->GetComponent<engine::RectTransform>();
    if (!rect) return;
    hand->sceneObject().SetActive(true);
    hand->sprite = tapUp;
    // Numbers the passes so that only the newest repeats. If pass 4 starts while 3 is still
    // running, the last call of 3 finds 3 != 4 and stops there.
    const int pass = ++_pass;
    // The tween steps hold a Ref and test it each time, because the hand may be gone before the
    // sequence ends.
    const engine::Ref<engine::RectTransform> handRect(rect);
    const auto moveTo = [handRect](engine::Vector2 point, float seconds) {
        return engine::Tween::To<engine::Vector2>(
            [handRect] { return handRect ? handRect->anchoredPosition() : engine::Vector2{}; },
            [handRect](engine::Vector2 value) {
                if (handRect) handRect->SetAnchoredPositionField(value);
            },
            point, seconds);
    };
    // Moves the hand to the start, presses, drags to the end, releases, then begins again.
    engine::Tween::Sequence()
        .Append(moveTo(WorldToCanvasPosition(start), kToStartSeconds))
        .AppendCall([this] {
            if (engine::Image* image = handImage.Get()) image->sprite = tapDown;
        })
        .Append(moveTo(WorldToCanvasPosition(end), kToEndSeconds))
        .AppendCall([this, pass] {
            if (engine::Image* image = handImage.Get()) image->sprite = tapUp;
            // A pass started meanwhile carries the loop on.
            if (pass == _pass) StartFtue();
        })
        .SetTarget(this)
        .SetOwner(*this);
}

void FTUEControllerInventory::StopFtue() {
    // Doesn't kill the running sequence: it moves the hidden hand to its end, where StartFtue sees
    // the cleared flag and returns.
    _isFtueActive = false;
    if (engine::Image* hand = handImage.Get()) hand->sceneObject().SetActive(false);
    // Runs on every drag start, but SetComplete ignores a goal that is already completed.
    if (dragAndDropCheckpoint) dragAndDropCheckpoint->SetComplete();
}

void FTUEControllerInventory::ShowRefreshButton() {
    engine::Button* button = refreshButton.Get();
    if (!button) return;
    button->sceneObject().SetActive(true);
    // Once on the button, however often the lesson asks.
    button->OnClick.Remove(this, &FTUEControllerInventory::HideHand);
    button->OnClick.Add(this, &FTUEControllerInventory::HideHand);
}

void FTUEControllerInventory::ShowHand() {
    // Every drag end comes here, so the hint returns until the goal is done.
    if (Done(firstItemPlacedInGridCheckpoint)) return;
    if (engine::Image* hand = handImage2.Get()) {
        hand->sceneObject().SetActive(true);
        hand->sprite = tapDown;
    }
    if (firstItemPlacedInGridCheckpoint) firstItemPlacedInGridCheckpoint->Present();
    ShowRefreshButton();
    if (FocusedMaskView* mask = focusedMaskView.Get())
        if (engine::Button* button = refreshButton.Get())
            mask->StartFocus(button->GetComponent<engine::RectTransform>());
}

// Handles the refresh click, so that click, not the drop itself, completes
// firstItemPlacedInGridCheckpoint. The handler then takes itself off the button.
void FTUEControllerInventory::HideHand() {
    if (engine::Image* hand = handImage2.Get()) hand->sceneObject().SetActive(false);
    if (firstItemPlacedInGridCheckpoint) firstItemPlacedInGridCheckpoint->SetComplete();
    if (engine::Button* button = refreshButton.Get())
        button->OnClick.Remove(this, &FTUEControllerInventory::HideHand);
    if (FocusedMaskView* mask = focusedMaskView.Get()) mask->StopFocus();
}

void FTUEControllerInventory::OnFirstRefresh() {
    // Once the goal has been presented it is no longer fresh, and later refreshes stop here.
    if (!Fresh(dropToMergeItemCheckpoint)) return;
    dropToMergeItemCheckpoint->Present();
    // The first drag cleared this flag through StopFtue; without setting it again neither overload
    // of StartFtue would move the hand.
    _isFtueActive = true;
    // The drag lesson's last pass, still running unseen, gives way to the hint.
    engine::Tween::KillOn(this);
    InventoryManager* inventory = _inventoryManager;
    engine::Transform* dock = inventory ? inventory->GeneratedItemsParent() : nullptr;
    if (!dock) return;
    // From the second dock item when there is one, else from the first.
    const auto& items = inventory->DockItems();
    DraggableItem* start = nullptr;
    if (items.size() > 1) start = items[1].Get();
    // The second item's reference may be empty as well, hence the test on start. With no item at
    // all the hint falls back to from and to.
    if (!start && !items.empty()) start = items[0].Get();
    if (start)
        StartFtue(start->transform().position(), dock->position());
    else
        StartFtue();
}

void FTUEControllerInventory::OnItemMerged() {
    Checkpoint* merge = dropToMergeItemCheckpoint;
    // A merge counts only once the hint has been presented; an earlier one leaves the goal open.
    if (!merge || !merge->presented || merge->completed) return;
    merge->SetComplete();
    engine::Log::Info("Item Merged and checkpoint merge completed");
    StopFtue();
}

void FTUEControllerInventory::OnUpdate() {
    // Runs every frame, so the cheap flag is tested first and ends the work once the offer is
    // made.
    if (_fightOffered || !Fresh(showFightButtonCheckPoint) || !_inventoryManager) return;
    engine::Transform* dock = _inventoryManager->GeneratedItemsParent();
    // A dock with no children left means all its items have been taken out.
    if (!dock || dock->childCount() != 0) return;
    // Set before presenting, so the offer is made once even if Present finds no controller and the
    // goal stays fresh.
    _fightOffered = true;
    if (engine::RectTransform* place = fightButtonRectTransform.Get())
        ShowHand(place->transform().position());
    ActiveFightButton();
    showFightButtonCheckPoint->Present();
}

void FTUEControllerInventory::ShowHand(engine::Vector3 position) {
    // Without a finished merge lesson the hand stays away, but the caller still shows the fight
    // button.
    if (!Done(dropToMergeItemCheckpoint)) return;
    if (engine::Image* hand = handImage2.Get()) {
        hand->sceneObject().SetActive(true);
        hand->sprite = tapDown;
        hand->transform().SetPosition(position);
    }
    // Does nothing visible for a completed goal, since the controller skips those.
    if (firstItemPlacedInGridCheckpoint) firstItemPlacedInGridCheckpoint->Present();
    ShowRefreshButton();
}

void FTUEControllerInventory::ActiveFightButton() {
    engine::Button* button = fightButton.Get();
    if (!button) return;
    button->sceneObject().SetActive(true);
    // Removing first keeps a single handler on the button if this is called again.
    button->OnClick.Remove(this, &FTUEControllerInventory::HideHandForFightButton);
    button->OnClick.Add(this, &FTUEControllerInventory::HideHandForFightButton);
}

// Handles the fight click: hides the shared hand, takes itself off the button and completes the
// last goal.
void FTUEControllerInventory::HideHandForFightButton() {
    if (engine::Image* hand = handImage2.Get()) hand->sceneObject().SetActive(false);
    if (engine::Button* button = fightButton.Get())
        button->OnClick.Remove(this, &FTUEControllerInventory::HideHandForFightButton);
    if (showFightButtonCheckPoint) showFightButtonCheckPoint->SetComplete();
}
