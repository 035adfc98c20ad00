#pragma once

#include <functional>

#include "engine/routine/Observable.hpp"

namespace Veskar::Utils {

// A value going from one end to the other over some seconds of game time, one value per frame.
// Subscribing starts it: the start at once, then a value at each frame's routine pass, and the
// end with completion once the time is up. Disposing the subscription cancels it, without
// completion.
class TweenObservable {
public:
    using LerpFunction = std::function<float(float progress)>;

    TweenObservable(float from, float to, float seconds, LerpFunction lerpFunc);

    engine::Subscription Subscribe(std::function<void(float)> onNext,
                                   std::function<void()> onCompleted = {}) const;

private:
    float _from;
    float _to;
    float _seconds;
    LerpFunction _lerpFunc;
};

class CustomObservable {
public:
    CustomObservable() = delete;

    // The first value is always `from` and the last always `to`; in between,
    // lerpFunc(elapsed / seconds), or from + (to - from) * progress without a function.
    static TweenObservable Tween(float from, float to, float seconds,
                                 TweenObservable::LerpFunction lerpFunc = {});
};

}  // namespace Veskar::Utils
