/*
 * Shows a skill's icon and answers a tap on it with a tooltip placed by the view's own rectangle.
 * The click is connected while the view is enabled, and taps do nothing until SetItemTypeData has
 * bound a skill.
 */
#include "flow/TraitItemCardView.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "flow/SkillData.hpp"
#include "framework/views/ButtonFeedback.hpp"
#include "framework/views/ToolTipsView.hpp"

void TraitItemCardView::Inject(engine::Resolver& resolver) {
    _signalBus = &resolver.signalBus();
    _toolTipsView = engine::Ref<ToolTipsView>(resolver.Resolve<ToolTipsView>());
}

void TraitItemCardView::OnEnable() {
    engine::Component::OnEnable();
    ButtonFeedback* feedback = buttonFeedback.Get();
    // With no feedback or no button the view still shows its icon but takes no taps.
    if (engine::Button* button = feedback ? feedback->Button() : nullptr)
        _subscriptions += button->OnClick.Connect(this, &TraitItemCardView::OnClicked);
}

void TraitItemCardView::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void TraitItemCardView::OnValidate() {
    // A feedback set by hand is kept; only an empty field is filled.
    if (!buttonFeedback)
        buttonFeedback = engine::Ref<ButtonFeedback>(GetComponent<ButtonFeedback>());
}

void TraitItemCardView::SetItemTypeData(::SkillData* skillData) {
    if (!skillData) return;
    _skillData = skillData;
    _bagItemTypeData = skillData->bagItemTypeData;
    if (engine::Image* image = icon.Get()) image->sprite = skillData->icon;
}

void TraitItemCardView::OnClicked() {
    ButtonFeedback* feedback = buttonFeedback.Get();
    // Clickability is asked at the moment of the tap, so the feedback can block taps without the
    // connection being ended.
    if (!feedback || !feedback->IsClickable() || !_skillData) return;
    if (ToolTipsView* tooltips = _toolTipsView.Get())
        tooltips->ShowToolTip(GetComponent<engine::RectTransform>(), _skillData->title,
                              _skillData->stackDescription);
}
