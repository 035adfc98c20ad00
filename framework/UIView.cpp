/*
 * Moves a panel between its laid-out position and anchored zero while switching the canvas group's
 * input on and off. OnCreate has to run first, as it caches the components and the position that
 * Show and Hide rely on.
 */
#include "framework/UIView.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tween.hpp"

void UIView::OnCreate() {
    _rect = GetComponent<engine::RectTransform>();
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    // Must be read before the Hide below, which writes this position back to the panel.
    if (_rect) _startPos = {_rect->anchoredPosition.x, _rect->anchoredPosition.y, 0.0f};
    if (hideAtStart) Hide(true);
}

void UIView::Show(bool instant) {
    (void)instant;  // without a show animation there is nothing to wait for
    if (!_canvasGroup || !_rect) {
        engine::Log::Error("UIView::Show on '" + name() +
                           "': the view has no canvas group or rect transform.");
        return;
    }
    isHidden = false;
    _canvasGroup->interactable = true;
    _canvasGroup->blocksRaycasts = true;
    _rect->anchoredPosition = {0.0f, 0.0f};
    RaiseLater(OnShowed, 0.0f);
}

void UIView::Hide(bool instant) {
    (void)instant;  // without a hide animation there is nothing to wait for
    // Hiding needs just the canvas group: without a rect transform input is still blocked and
    // OnHidden still follows.
    if (!_canvasGroup) return;
    isHidden = true;
    _canvasGroup->interactable = false;
    _canvasGroup->blocksRaycasts = false;
    if (_rect) _rect->anchoredPosition = {_startPos.x, _startPos.y};
    RaiseLater(OnHidden, 0.0f);
}

void UIView::RaiseLater(engine::Event<>& event, float delay) {
    // The callback refers to an event inside this view, hence the link to the view.
    engine::Tween::DelayedCall(
        delay, [&event] { event.Raise(); }, true)
        .SetLink(*this);
}
