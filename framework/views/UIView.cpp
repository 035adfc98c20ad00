#include "framework/views/UIView.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/animation/RectAnimationBase.hpp"

void UIView::OnCreate() {
    _rect = GetComponent<engine::RectTransform>();
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    // Without a canvas of its own the panel is drawn by the canvas above it.
    _canvas = GetComponent<engine::Canvas>();
    if (_rect) _startPos = {_rect->anchoredPosition().x, _rect->anchoredPosition().y, 0.0f};
    if (hideAtStart) Hide(true);
}

void UIView::Show(bool instant) {
    if (!_canvasGroup || !_rect) {
        engine::Log::Error("UIView::Show on '" + name() +
                           "': the view has no canvas group or rect transform.");
        return;
    }
    // A hide still waiting for its event has been overtaken.
    engine::Tween::KillOn(&OnHidden);
    // A hide animation still running is undone: stopped where it is, the panel would stay half
    // way out while the view reports shown.
    const bool interruptsHide = isHidden && engine::Tween::HasAnyOn(_rect.Get());
    engine::Tween::KillOn(_rect.Get());
    if (interruptsHide) {
        _rect->SetAnchoredPosition(_hideStart.position);
        _rect->transform().SetLocalScale(_hideStart.scale);
        _canvasGroup->alpha = _hideStart.alpha;
    }
    isHidden = false;
    if (_canvas) _canvas->SetEnabled(true);
    const float delay = instant || !showAnimation ? 0.0f : showAnimation->duration;
    _canvasGroup->interactable = true;
    _canvasGroup->blocksRaycasts = true;
    if (showAnimation)
        showAnimation->DoAnimation(*_rect, *_canvasGroup, {0.0f, 0.0f}, {});
    else
        _rect->SetAnchoredPosition({0.0f, 0.0f});
    RaiseLater(OnShowed, delay);
    if (hideButton) {
        _hideButtonClicked.Reset();
        _hideButtonClicked = hideButton->OnClick.Connect(this, &UIView::OnHideButtonClicked);
    }
}

void UIView::Hide(bool instant) {
    if (!_canvasGroup) return;
    // A show still waiting for its event has been overtaken.
    engine::Tween::KillOn(&OnShowed);
    // A show animation still running ends first, so the hide plays from the shown panel and
    // leaves nothing of the show half done (an alpha, a scale, a place).
    // A hide that interrupts a hide keeps the first one's start.
    if (_rect) {
        const bool animating = engine::Tween::HasAnyOn(_rect.Get());
        engine::Tween::KillOn(_rect.Get(), animating && !isHidden);
        if (!(animating && isHidden))
            _hideStart = {_rect->anchoredPosition(), _rect->transform().localScale(),
                          _canvasGroup->alpha};
    }
    isHidden = true;
    if (_canvas) _canvas->SetEnabled(false);
    const float delay = instant || !hideAnimation ? 0.0f : hideAnimation->duration;
    _canvasGroup->interactable = false;
    _canvasGroup->blocksRaycasts = false;
    const engine::Vector2 laidOut{_startPos.x, _startPos.y};
    if (hideAnimation && _rect)
        hideAnimation->DoAnimation(*_rect, *_canvasGroup, laidOut, {});
    else if (_rect)
        _rect->SetAnchoredPosition(laidOut);
    RaiseLater(OnHidden, delay);
    _hideButtonClicked.Reset();
}

void UIView::RaiseLater(engine::Event<>& event, float delay) {
    // The event is the call's target, so the opposite operation can cancel it.
    engine::Tween::DelayedCall(
        delay, [&event] { event.Raise(); }, true)
        .SetTarget(&event)
        .SetOwner(*this);
}
