/*
 * Animates a mask's scale to cover and uncover the screen. Closing starts at once from the scale
 * captured in OnCreate and runs to toScale; opening first waits in a delayed call, then Open runs
 * the reverse and deactivates the parent. Both directions share _transitionTween, so starting one
 * kills the other's running tween.
 */
#include "framework/scenes/TransitionView.hpp"

#include <string>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/tween/Tween.hpp"

void TransitionView::OnCreate() {
    if (!HasParts("OnCreate")) return;
    // Read before any tween changes the mask, since this scale is both the start of closing and
    // the end of opening.
    _startScale = transitionMask->transform().localScale();
    transitionParent->SetActive(false);
}

bool TransitionView::HasParts(const char* operation) const {
    if (transitionParent && transitionMask) return true;
    engine::Log::Error(std::string("TransitionView::") + operation + " on '" + name() +
                       "': transitionParent or transitionMask is not set.");
    return false;
}

void TransitionView::TransitionToHide(std::function<void()> onComplete) {
    // A change of scene wins over an opening that is still waiting.
    engine::Tween::KillOn(&_reopeningKey);
    // With a part missing the method ends here, and onComplete is not called.
    if (!HasParts("TransitionToHide")) return;
    _transitionTween.Kill();
    engine::Transform& mask = transitionMask->transform();
    mask.SetLocalScale(_startScale);
    transitionParent->SetActive(true);
    _transitionTween = engine::Tween::Scale(mask, toScale, duration)
                           .OnComplete([callback = std::move(onComplete)] {
                               if (callback) callback();
                           });
}

void TransitionView::TransitionToShow(float delay, std::function<void()> onComplete) {
    // The delayed call holds a Ref and tests it when the delay ends, because the view may be gone
    // by then.
    engine::Ref<TransitionView> self(this);
    engine::Tween::DelayedCall(
        delay,
        [self, callback = std::move(onComplete)] {
            if (TransitionView* view = self.Get()) view->Open(callback);
        },
        true)
        .SetTarget(&_reopeningKey)
        .SetOwner(*this);
}

void TransitionView::Open(const std::function<void()>& onComplete) {
    if (!HasParts("TransitionToShow")) return;
    _transitionTween.Kill();
    engine::Transform& mask = transitionMask->transform();
    // Opening sets the closed scale itself, so it does not depend on a close having finished
    // before it.
    mask.SetLocalScale(engine::Vector3::one() * toScale);
    transitionParent->SetActive(true);
    engine::Ref<TransitionView> self(this);
    _transitionTween =
        engine::Tween::Scale(mask, _startScale, duration).OnComplete([self, onComplete] {
            // onComplete runs even when the view is gone; when it is still there, the parent is
            // deactivated first.
            TransitionView* view = self.Get();
            if (view && view->transitionParent) view->transitionParent->SetActive(false);
            if (onComplete) onComplete();
        });
}
