#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

namespace engine {
class Button;
class Image;
class RectTransform;
struct Sprite;
}  // namespace engine
class AllItemsListView;
class Checkpoint;
class FocusedMaskView;

// The menu's hand lessons: open the weapon menu, pick the first item and upgrade it; on a later
// call, open the deck editor and swap an active item for the one on its seventh card.
class FTUEControllerMenu : public engine::Component {
public:
    static constexpr float kFocusDelaySeconds = 0.5f;
    static constexpr int kNewItemCardIndex = 6;

    engine::Ref<FocusedMaskView> focusedMaskView;
    engine::Ref<AllItemsListView> allItemsListView;
    engine::Ref<AllItemsListView> allItemsListForDatabaseView;
    engine::Ref<engine::Image> handImage;
    engine::Ref<engine::Image> handImage2;
    const engine::Sprite* tapUp = nullptr;
    const engine::Sprite* tapDown = nullptr;
    engine::Ref<engine::Button> weaponMenuButton;
    engine::Ref<engine::Button> editMenuButton;
    engine::Ref<engine::Button> upgradeButton;
    engine::Ref<engine::RectTransform> selectItemHandRectTransform;
    engine::Ref<engine::RectTransform> editButtonHandRectTransform;
    engine::Ref<engine::RectTransform> upgradeButtonHandRectTransform;
    engine::Ref<engine::RectTransform> existingHandActiveItemForRecTransform;
    engine::Ref<engine::RectTransform> newActiveItemHandRectRectTransform;
    Checkpoint* weaponMenuButtonCheckPoint = nullptr;
    Checkpoint* selectItemForUpgradeCheckPoint = nullptr;
    Checkpoint* editButtonCheckPoint = nullptr;
    Checkpoint* upgradeItemCheckPoint = nullptr;
    Checkpoint* activeItemChangedCheckPoint = nullptr;

    engine::Button* SelectItemButton() const { return _selectItemButton.Get(); }
    engine::Button* ExistingItemButton() const { return _existingItemButton.Get(); }
    engine::Button* NewItemButton() const { return _newItemButton.Get(); }

    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowHandForWeaponMenu();
    void ShowHandAtSelectedItemButton();
    // A hand or a focus shows, or a focus is about to: a lesson waits for the player.
    bool IsShowingLesson() const;

    void HideHand();
    void ShowHand(engine::RectTransform* place);
    void HideHandForItemCardView();
    void ShowHandForUpgradeButton();
    void HideHandForUpgradeButton();
    void ShowHandForEditButton();
    void HideHandForEditButton();
    void ShowHandForExistingActiveSelectedItem();
    void ShowHandForNewSelectedActiveItem();
    void HideHandForNewSelectedItemButton();

private:
    using Handler = void (FTUEControllerMenu::*)();
    enum class Focus { None, SelectItem, ExistingItem, NewItem, Upgrade, Edit, WeaponMenu };
    // The handlers a lesson keeps on a card's button; they move when the card is rebuilt.
    struct CardHook {
        engine::Ref<engine::Button> attachedTo;
        std::vector<Handler> handlers;
    };

    void PresentCheckpoint(Checkpoint* checkpoint, engine::Button* button, Handler action);
    void CompleteCheckpoint(Checkpoint* checkpoint, engine::Button* button, Handler action);
    // Takes the three cards' buttons from the lists; a lesson's handlers move with its card.
    bool FindCards();
    void Hook(CardHook& hook, engine::Button* current, Handler handler);
    void Unhook(CardHook& hook, Handler handler);
    void Retarget(CardHook& hook, engine::Button* button);
    // Whether the button would take a click now (shown, and clickable as its feedback says).
    static bool CanClick(const engine::Button* button);
    void ShowHandAt(engine::Image* shown, engine::Image* hidden, engine::RectTransform* place);
    void HideHands();
    // The focus after the delay, on what the lesson shows then (a rebuilt card's button too).
    void FocusLater(Focus focus);
    void StartFocus(Focus focus);
    void StopFocus();
    engine::Button* ButtonFor(Focus focus) const;

    bool _gotValueOfFirstItemCardView = false;
    engine::Ref<engine::Button> _selectItemButton;
    engine::Ref<engine::Button> _existingItemButton;
    engine::Ref<engine::Button> _newItemButton;
    CardHook _selectHook;
    CardHook _existingHook;
    CardHook _newHook;
    bool _editHandlerOnWeaponMenu = false;
    Focus _pendingFocus = Focus::None;
    Focus _focus = Focus::None;
    engine::ScopedConnections _subscriptions;
};
