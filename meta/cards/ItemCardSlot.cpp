/*
 * Switches a slot card between empty, filled and locked through SetState, which sets both panels
 * and the button on each call so that none of them keeps its previous state. The card's item is
 * not cleared.
 */
#include "meta/cards/ItemCardSlot.hpp"

#include <string>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/TextLabel.hpp"
#include "meta/cards/BagItemCardView.hpp"

void ItemCardSlot::OnCreate() {
    Component::OnCreate();
    _bagItemCardView = GetComponent<BagItemCardView>();
}

void ItemCardSlot::SetState(bool info, bool unlockLater, bool empty, bool clickable) {
    BagItemCardView* card = _bagItemCardView.Get();
    if (card) {
        card->SetAdditionalInfoState(info);
        // Called directly because SetUpgradeable ignores a card whose button is not clickable.
        if (!clickable) card->HideUpgradeNotification();
    }
    if (unlockLaterPanel) unlockLaterPanel->SetActive(unlockLater);
    if (emptyPanel) emptyPanel->SetActive(empty);
    if (buttonFeedback) buttonFeedback->SetClickable(clickable);
}

void ItemCardSlot::SetEmpty() {
    SetState(false, false, true, false);
}

void ItemCardSlot::SetNormal() {
    SetState(true, false, false, true);
}

void ItemCardSlot::SetUnlockLater(int level) {
    SetState(false, true, false, false);
    // Without the panel the slot is still locked; only the text is missing.
    if (!unlockLaterPanel) return;
    if (auto* label = unlockLaterPanel->GetComponentInChildren<engine::TextLabel>(true))
        label->text = kUnlocksAtPrefix + std::to_string(level);
}
