/*
 * Leads the player from button to button: each step shows a hand, puts a focus on one button and
 * adds a click handler there, and that click removes the handler and opens the next step.
 * ShowHandForWeaponMenu is the entry and picks the lesson from the checkpoints' presented and
 * completed flags. The first chain runs from the weapon menu to the first card and the upgrade
 * button; the second runs from the weapon menu to the edit button and two cards. Card buttons
 * change whenever a list is rebuilt, so their handlers are kept in hooks that FindCards moves,
 * while the fixed buttons hold theirs directly.
 */
#include "tutorial/FTUEControllerMenu.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/views/ButtonFeedback.hpp"
#include "meta/cards/BagItemCardView.hpp"
#include "meta/collection/AllItemsListView.hpp"
#include "tutorial/Checkpoint.hpp"
#include "tutorial/FocusedMaskView.hpp"

namespace {

// Gives null at the first missing link: no list, too few cards, a card that is gone, or a card
// without feedback. Callers therefore need only one null test.
engine::Button* CardButton(const AllItemsListView* list, std::size_t index) {
    if (!list || list->AllItemCards().size() <= index) return nullptr;
    const BagItemCardView* card = list->AllItemCards()[index].Get();
    if (!card) return nullptr;
    const ButtonFeedback* feedback = card->buttonFeedback.Get();
    return feedback ? feedback->button.Get() : nullptr;
}

// An unassigned checkpoint counts as not fresh, so a lesson without one does not begin.
bool Fresh(const Checkpoint* checkpoint) {
    return checkpoint && !checkpoint->presented && !checkpoint->completed;
}

}  // namespace

void FTUEControllerMenu::OnEnable() {
    // Every build of either list makes new cards: the lookup follows them.
    for (AllItemsListView* list : {allItemsListView.Get(), allItemsListForDatabaseView.Get()})
        if (list) _subscriptions += list->OnInit.Connect([this] { FindCards(); });
}

// Dropping the connections here keeps the next OnEnable from connecting FindCards a second time.
void FTUEControllerMenu::OnDisable() {
    _subscriptions.Clear();
}

void FTUEControllerMenu::OnDestroy() {
    // Handlers on buttons that outlive this component would call into nothing.
    Retarget(_selectHook, nullptr);
    Retarget(_existingHook, nullptr);
    Retarget(_newHook, nullptr);
    // The fixed buttons have no hook that lists their handlers, so each one is removed by name.
    if (engine::Button* button = weaponMenuButton.Get()) {
        button->OnClick.Remove(this, &FTUEControllerMenu::HideHand);
        if (_editHandlerOnWeaponMenu)
            button->OnClick.Remove(this, &FTUEControllerMenu::ShowHandForEditButton);
    }
    if (engine::Button* button = upgradeButton.Get())
        button->OnClick.Remove(this, &FTUEControllerMenu::HideHandForUpgradeButton);
    if (engine::Button* button = editMenuButton.Get())
        button->OnClick.Remove(this, &FTUEControllerMenu::HideHandForEditButton);
}

void FTUEControllerMenu::OnStart() {
    for (engine::Image* hand : {handImage.Get(), handImage2.Get()})
        if (hand) hand->preserveAspect = true;
}

// Tries every frame until the first card is found, which also covers a list filled before OnEnable
// connected. After that, only the lists' OnInit signals refresh the buttons.
void FTUEControllerMenu::OnUpdate() {
    if (!_gotValueOfFirstItemCardView) FindCards();
}

// Only the first list's card is required; on failure the earlier buttons and hooks stay as they
// were. The other two may come back null: a deck list of six cards has no index 6, so
// _newItemButton is null and ShowHandForWeaponMenu holds back the edit lesson.
bool FTUEControllerMenu::FindCards() {
    engine::Button* select = CardButton(allItemsListView.Get(), 0);
    if (!select) {
        engine::Log::Warning("No Item Card Found");
        return false;
    }
    _selectItemButton = select;
    _existingItemButton = CardButton(allItemsListForDatabaseView.Get(), 0);
    _newItemButton = CardButton(allItemsListForDatabaseView.Get(), kNewItemCardIndex);
    _gotValueOfFirstItemCardView = true;
    // Runs on every successful search, so waiting handlers follow their card. A null result only
    // detaches them; they stay listed for the next build.
    Retarget(_selectHook, _selectItemButton.Get());
    Retarget(_existingHook, _existingItemButton.Get());
    Retarget(_newHook, _newItemButton.Get());
    // A focus held on a card that was rebuilt goes to its new copy.
    if (_focus == Focus::SelectItem || _focus == Focus::ExistingItem || _focus == Focus::NewItem)
        StartFocus(_focus);
    return true;
}

// The hook moves to the current button first, so its older handlers and the new one end up on the
// same button. With a null button the handler is only listed, and Retarget attaches it once a
// button exists. Duplicates are not filtered, so callers hook a handler once per step.
void FTUEControllerMenu::Hook(CardHook& hook, engine::Button* current, Handler handler) {
    if (hook.attachedTo.Get() != current) Retarget(hook, current);
    hook.handlers.push_back(handler);
    if (current) current->OnClick.Add(this, handler);
}

// Takes one entry off the list as well as off the button; if it stayed listed, the next Retarget
// would bring it back. A handler that is not listed is ignored.
void FTUEControllerMenu::Unhook(CardHook& hook, Handler handler) {
    const auto found = std::find(hook.handlers.begin(), hook.handlers.end(), handler);
    if (found == hook.handlers.end()) return;
    hook.handlers.erase(found);
    if (engine::Button* button = hook.attachedTo.Get()) button->OnClick.Remove(this, handler);
}

// The early return matters: adding the handlers again to the same button would make one click run
// them twice. A null button detaches the handlers but leaves the list intact.
void FTUEControllerMenu::Retarget(CardHook& hook, engine::Button* button) {
    engine::Button* old = hook.attachedTo.Get();
    if (old == button) return;
    for (Handler handler : hook.handlers) {
        if (old) old->OnClick.Remove(this, handler);
        if (button) button->OnClick.Add(this, handler);
    }
    hook.attachedTo = button;
}

// A button without a ButtonFeedback is judged by IsUsable alone.
bool FTUEControllerMenu::CanClick(const engine::Button* button) {
    if (!button || !button->IsUsable()) return false;
    const ButtonFeedback* feedback = button->GetComponent<ButtonFeedback>();
    return !feedback || feedback->IsClickable();
}

// For the fixed buttons; cards go through Hook instead. The handler is added even when the
// checkpoint is null, so the chain can still go on. CompleteCheckpoint must later get the same
// button and action.
void FTUEControllerMenu::PresentCheckpoint(Checkpoint* checkpoint, engine::Button* button,
                                           Handler action) {
    if (checkpoint) checkpoint->Present();
    if (button) button->OnClick.Add(this, action);
}

void FTUEControllerMenu::CompleteCheckpoint(Checkpoint* checkpoint, engine::Button* button,
                                            Handler action) {
    // The handler comes off before SetComplete, so whatever completion sets going finds the button
    // already released.
    if (button) button->OnClick.Remove(this, action);
    if (checkpoint) checkpoint->SetComplete();
}

// A null place leaves the hand where it stands, which is how the weapon menu step uses handImage2.
// The other hand goes off even when there is no hand to show.
void FTUEControllerMenu::ShowHandAt(engine::Image* shown, engine::Image* hidden,
                                    engine::RectTransform* place) {
    if (hidden) hidden->sceneObject().SetActive(false);
    if (!shown) return;
    shown->sceneObject().SetActive(true);
    shown->sprite = tapDown;
    if (place)
        shown->transform().SetPositionAndRotation(place->transform().position(),
                                                  place->transform().rotation());
}

void FTUEControllerMenu::HideHands() {
    for (engine::Image* hand : {handImage.Get(), handImage2.Get()})
        if (hand) hand->sceneObject().SetActive(false);
}

// Reads the button at the moment of the call, so a delayed focus lands on the card's latest button
// and not on the one known when the delay began.
engine::Button* FTUEControllerMenu::ButtonFor(Focus focus) const {
    switch (focus) {
        case Focus::SelectItem:
            return _selectItemButton.Get();
        case Focus::ExistingItem:
            return _existingItemButton.Get();
        case Focus::NewItem:
            return _newItemButton.Get();
        case Focus::Upgrade:
            return upgradeButton.Get();
        case Focus::Edit:
            return editMenuButton.Get();
        case Focus::WeaponMenu:
            return weaponMenuButton.Get();
        case Focus::None:
            break;
    }
    return nullptr;
}

// Clearing the pending focus first means an immediate focus cancels a delayed one. Without a mask
// or a button, _focus keeps its old value.
void FTUEControllerMenu::StartFocus(Focus focus) {
    _pendingFocus = Focus::None;
    FocusedMaskView* mask = focusedMaskView.Get();
    engine::Button* button = ButtonFor(focus);
    if (!mask || !button) return;
    _focus = focus;
    mask->StartFocus(button->GetComponent<engine::RectTransform>());
}

// There is a single pending slot, and a newer request overwrites it. If SelectItem is asked for at
// 0.0 s and Upgrade at 0.2 s, the callback at 0.5 s finds Upgrade pending and does nothing, and
// the one at 0.7 s starts it.
void FTUEControllerMenu::FocusLater(Focus focus) {
    _pendingFocus = focus;
    // Bound to this component, and dropped when the lesson has moved on meanwhile.
    engine::Tween::InvokeLater(
        *this, kFocusDelaySeconds,
        [focus](FTUEControllerMenu& menu) {
            if (menu._pendingFocus == focus) menu.StartFocus(focus);
        },
        true);
}

// Clears the pending focus too; otherwise a delayed one could still appear after the step has
// ended.
void FTUEControllerMenu::StopFocus() {
    _pendingFocus = Focus::None;
    _focus = Focus::None;
    if (FocusedMaskView* mask = focusedMaskView.Get()) mask->StopFocus();
}

// Starts at most one lesson per call, and none when neither condition holds. If the edit lesson is
// held back for want of cards, its checkpoint stays unpresented, so a later call can still offer
// it.
void FTUEControllerMenu::ShowHandForWeaponMenu() {
    Checkpoint* weapon = weaponMenuButtonCheckPoint;
    Checkpoint* edit = editButtonCheckPoint;
    if (!weapon || !edit || !weaponMenuButton) return;
    // A second call while a lesson shows adds no second copy of its handler.
    weaponMenuButton->OnClick.Remove(this, &FTUEControllerMenu::HideHand);
    // The weapon checkpoint's presented flag is not tested, so a lesson that was shown but never
    // clicked is shown again on the next call.
    if (!weapon->completed && !edit->presented) {
        ShowHandAt(handImage2.Get(), nullptr, nullptr);
        StartFocus(Focus::WeaponMenu);
        PresentCheckpoint(weapon, weaponMenuButton.Get(), &FTUEControllerMenu::HideHand);
        return;
    }
    // The edit lessons need both cards of the deck editor's list.
    if (weapon->completed && Fresh(edit) && _existingItemButton && _newItemButton &&
        !_editHandlerOnWeaponMenu) {
        ShowHandAt(handImage2.Get(), nullptr, nullptr);
        StartFocus(Focus::WeaponMenu);
        PresentCheckpoint(edit, weaponMenuButton.Get(), &FTUEControllerMenu::ShowHandForEditButton);
        // Set until ShowHandForEditButton takes its handler off the weapon menu button; OnDestroy
        // also reads it to know whether that handler is still there.
        _editHandlerOnWeaponMenu = true;
    }
}

bool FTUEControllerMenu::IsShowingLesson() const {
    for (const engine::Image* hand : {handImage.Get(), handImage2.Get()})
        if (hand && hand->sceneObject().active()) return true;
    return _focus != Focus::None || _pendingFocus != Focus::None;
}

void FTUEControllerMenu::ShowHandAtSelectedItemButton() {
    ShowHand(selectItemHandRectTransform.Get());
}

// Handles the weapon menu click. The first time, it completes that checkpoint and goes on to the
// first card; with the weapon step done and the edit step presented but open, it goes on to the
// edit button. Otherwise it only hides the hand.
void FTUEControllerMenu::HideHand() {
    if (engine::Image* hand = handImage2.Get()) hand->sceneObject().SetActive(false);
    if (weaponMenuButtonCheckPoint && !weaponMenuButtonCheckPoint->completed) {
        CompleteCheckpoint(weaponMenuButtonCheckPoint, weaponMenuButton.Get(),
                           &FTUEControllerMenu::HideHand);
        ShowHand(selectItemHandRectTransform.Get());
        engine::Log::Info("Show Hand At item select button");
    } else if (editButtonCheckPoint && editButtonCheckPoint->presented &&
               !editButtonCheckPoint->completed) {
        ShowHandForEditButton();
    }
}

void FTUEControllerMenu::ShowHand(engine::RectTransform* place) {
    // When the card step was already presented or completed, all that remains is to release the
    // focus left on the weapon menu button.
    if (!Fresh(selectItemForUpgradeCheckPoint)) {
        StopFocus();
        return;
    }
    StopFocus();
    ShowHandAt(handImage.Get(), nullptr, place);
    // Must come after StopFocus, which would wipe the pending focus. The hand shows at once and
    // the mask follows half a second later.
    FocusLater(Focus::SelectItem);
    selectItemForUpgradeCheckPoint->Present();
    // One click on the card serves both handlers. The hiding one is added first, because run after
    // the other it would hide the hand and cancel the focus just set for the upgrade button.
    Hook(_selectHook, _selectItemButton.Get(), &FTUEControllerMenu::HideHandForItemCardView);
    Hook(_selectHook, _selectItemButton.Get(), &FTUEControllerMenu::ShowHandForUpgradeButton);
}

void FTUEControllerMenu::HideHandForItemCardView() {
    if (engine::Image* hand = handImage.Get()) hand->sceneObject().SetActive(false);
    StopFocus();
    Unhook(_selectHook, &FTUEControllerMenu::HideHandForItemCardView);
    if (selectItemForUpgradeCheckPoint) selectItemForUpgradeCheckPoint->SetComplete();
}

void FTUEControllerMenu::ShowHandForUpgradeButton() {
    // Unhooked before the checks, so the handler is gone from the card even when the upgrade step
    // is skipped.
    Unhook(_selectHook, &FTUEControllerMenu::ShowHandForUpgradeButton);
    // A lesson never holds the screen on a button that cannot take the click.
    if (!upgradeItemCheckPoint || upgradeItemCheckPoint->completed ||
        !CanClick(upgradeButton.Get())) {
        HideHands();
        StopFocus();
        return;
    }
    PresentCheckpoint(upgradeItemCheckPoint, upgradeButton.Get(),
                      &FTUEControllerMenu::HideHandForUpgradeButton);
    ShowHandAt(handImage.Get(), handImage2.Get(), upgradeButtonHandRectTransform.Get());
    FocusLater(Focus::Upgrade);
}

// Ends the first chain; nothing further shows until ShowHandForWeaponMenu is called again.
void FTUEControllerMenu::HideHandForUpgradeButton() {
    HideHands();
    StopFocus();
    CompleteCheckpoint(upgradeItemCheckPoint, upgradeButton.Get(),
                       &FTUEControllerMenu::HideHandForUpgradeButton);
}

// Reached from the weapon menu's own handler or from HideHand, so the flag tells whether there is
// a handler to take off.
void FTUEControllerMenu::ShowHandForEditButton() {
    if (_editHandlerOnWeaponMenu) {
        if (engine::Button* button = weaponMenuButton.Get())
            button->OnClick.Remove(this, &FTUEControllerMenu::ShowHandForEditButton);
        _editHandlerOnWeaponMenu = false;
    }
    StopFocus();
    ShowHandAt(handImage.Get(), handImage2.Get(), editButtonHandRectTransform.Get());
    // After the weapon menu click this presents the same checkpoint again, now with the handler
    // that completes it on the edit button.
    PresentCheckpoint(editButtonCheckPoint, editMenuButton.Get(),
                      &FTUEControllerMenu::HideHandForEditButton);
    FocusLater(Focus::Edit);
}

void FTUEControllerMenu::HideHandForEditButton() {
    HideHands();
    StopFocus();
    CompleteCheckpoint(editButtonCheckPoint, editMenuButton.Get(),
                       &FTUEControllerMenu::HideHandForEditButton);
    // Comes last because it sets a new hand and a pending focus, which HideHands and StopFocus
    // would undo.
    ShowHandForExistingActiveSelectedItem();
}

// One checkpoint spans two clicks: it is presented here and completed only in
// HideHandForNewSelectedItemButton, once the new card has been clicked.
void FTUEControllerMenu::ShowHandForExistingActiveSelectedItem() {
    ShowHandAt(handImage.Get(), handImage2.Get(), existingHandActiveItemForRecTransform.Get());
    if (activeItemChangedCheckPoint) activeItemChangedCheckPoint->Present();
    Hook(_existingHook, _existingItemButton.Get(),
         &FTUEControllerMenu::ShowHandForNewSelectedActiveItem);
    FocusLater(Focus::ExistingItem);
}

// StopFocus is not called here, so the mask stays on the existing card until the delayed focus
// moves it to the new one.
void FTUEControllerMenu::ShowHandForNewSelectedActiveItem() {
    Unhook(_existingHook, &FTUEControllerMenu::ShowHandForNewSelectedActiveItem);
    ShowHandAt(handImage.Get(), handImage2.Get(), newActiveItemHandRectRectTransform.Get());
    Hook(_newHook, _newItemButton.Get(), &FTUEControllerMenu::HideHandForNewSelectedItemButton);
    FocusLater(Focus::NewItem);
}

void FTUEControllerMenu::HideHandForNewSelectedItemButton() {
    HideHands();
    Unhook(_newHook, &FTUEControllerMenu::HideHandForNewSelectedItemButton);
    if (activeItemChangedCheckPoint) activeItemChangedCheckPoint->SetComplete();
    StopFocus();
}
