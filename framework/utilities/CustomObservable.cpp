#include "framework/utilities/CustomObservable.hpp"

#include <memory>
#include <utility>

#include "engine/core/Time.hpp"
#include "engine/routine/Task.hpp"

namespace Veskar::Utils {

namespace {

// What the caller's subscription disposes (or its owner's end); the tween sees it at its next
// step and stops without completing.
struct TweenCancellation : engine::detail::SubscriptionCore {};

engine::Task Run(std::shared_ptr<TweenCancellation> cancellation, float to, float seconds,
                 TweenObservable::LerpFunction lerpFunc, std::function<void(float)> onNext,
                 std::function<void()> onCompleted) {
    float elapsed = 0.0f;
    while (true) {
        // A zero delay resumes at the next frame's pass, whatever the time scale.
        co_await engine::DelayUnscaled(0.0f);
        if (!cancellation->alive()) co_return;
        elapsed += engine::Time::deltaTime();
        if (elapsed >= seconds) break;
        if (onNext) onNext(lerpFunc(elapsed / seconds));
    }
    // Completed: the subscription reads as disposed from now on.
    cancellation->disposed = true;
    if (onNext) onNext(to);
    if (onCompleted) onCompleted();
}

}  // namespace

TweenObservable::TweenObservable(float from, float to, float seconds, LerpFunction lerpFunc)
    : _from(from), _to(to), _seconds(seconds), _lerpFunc(std::move(lerpFunc)) {
    if (!_lerpFunc)
        _lerpFunc = [from, to](float progress) { return from + (to - from) * progress; };
}

engine::Subscription TweenObservable::Subscribe(std::function<void(float)> onNext,
                                                std::function<void()> onCompleted) const {
    if (!(_seconds > 0.0f)) {
        if (onNext) onNext(_to);
        if (onCompleted) onCompleted();
        return {};
    }
    auto cancellation = std::make_shared<TweenCancellation>();
    if (onNext) onNext(_from);
    engine::RunTask(
        Run(cancellation, _to, _seconds, _lerpFunc, std::move(onNext), std::move(onCompleted)));
    return engine::Subscription(std::move(cancellation));
}

TweenObservable CustomObservable::Tween(float from, float to, float seconds,
                                        TweenObservable::LerpFunction lerpFunc) {
    return TweenObservable(from, to, seconds, std::move(lerpFunc));
}

}  // namespace Veskar::Utils
