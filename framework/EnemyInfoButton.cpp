/*
 * Shows one enemy's name and icon on a card and opens its tooltip on a click. SetItemData fills
 * the widgets and the tooltip ahead of time, so the click handler merely shows what is already
 * there. The click listener lasts from OnEnable to OnDisable.
 */
#include "framework/EnemyInfoButton.hpp"

#include "engine/ui/Button.hpp"
#include "framework/ButtonFeedback.hpp"
#include "framework/IEnemyCardInfo.hpp"
#include "framework/TooltipViewer.hpp"

void EnemyInfoButton::OnCreate() {
    if (!buttonFeedback) buttonFeedback = GetComponent<ButtonFeedback>();
}

void EnemyInfoButton::OnEnable() {
    // Remembers which feedback was subscribed to, so OnDisable unsubscribes from that one even if
    // buttonFeedback has been reassigned in between.
    _listened = buttonFeedback;
    if (ButtonFeedback* feedback = _listened.Get())
        if (engine::Button* button = feedback->Button())
            button->OnClick.Add(this, &EnemyInfoButton::OnItemView);
}

void EnemyInfoButton::OnDisable() {
    if (ButtonFeedback* feedback = _listened.Get())
        if (engine::Button* button = feedback->Button())
            button->OnClick.Remove(this, &EnemyInfoButton::OnItemView);
    _listened.Reset();
}

void EnemyInfoButton::SetItemData(const IEnemyCardInfo* unitData) {
    // A null unit leaves the card's previous contents in place.
    if (!unitData) return;
    _unitName = unitData->UnitName();
    _unitDescription = unitData->UnitDescription();
    _unitIcon = unitData->UnitIcon();
    if (icon) icon->sprite = _unitIcon;
    if (nameText) nameText->text = _unitName;
    if (tooltipViewer) {
        tooltipViewer->header = _unitName;
        tooltipViewer->description = _unitDescription;
    }
}

void EnemyInfoButton::OnItemView() {
    if (!buttonFeedback || !buttonFeedback->IsClickable()) return;
    if (tooltipViewer) tooltipViewer->ShowText();
}
