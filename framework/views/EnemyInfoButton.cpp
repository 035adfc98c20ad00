/*
 * Fills an enemy card from a unit's data and, while the component is enabled, opens its tooltip on
 * a press. SetItemData loads the tooltip's texts ahead of time and the press only shows them.
 */
#include "framework/views/EnemyInfoButton.hpp"

#include "engine/ui/Button.hpp"
#include "framework/IEnemyCardInfo.hpp"
#include "framework/views/ButtonFeedback.hpp"
#include "framework/views/TooltipViewer.hpp"

void EnemyInfoButton::OnCreate() {
    // OnEnable reaches the button through this reference; if it stays empty, the card shows its
    // data but hears no press.
    if (!buttonFeedback) buttonFeedback = GetComponent<ButtonFeedback>();
}

void EnemyInfoButton::OnEnable() {
    if (ButtonFeedback* feedback = buttonFeedback.Get())
        if (engine::Button* button = feedback->Button())
            _subscriptions += button->OnClick.Connect(this, &EnemyInfoButton::OnItemView);
}

void EnemyInfoButton::OnDisable() {
    _subscriptions.Clear();
}

void EnemyInfoButton::SetItemData(const IEnemyCardInfo* unitData) {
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
