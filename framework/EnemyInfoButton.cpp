#include "framework/EnemyInfoButton.hpp"

#include "battle/UnitData.hpp"
#include "engine/ui/Button.hpp"
#include "framework/ButtonFeedback.hpp"
#include "framework/TooltipViewer.hpp"

void EnemyInfoButton::OnCreate() {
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

void EnemyInfoButton::SetItemData(const UnitData* unitData) {
    if (!unitData) return;
    _unitName = unitData->unitName;
    _unitDescription = unitData->unitDescription;
    _unitIcon = unitData->unitIcon;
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
