#pragma once

#include <functional>
#include <string>

#include "engine/core/Transform.hpp"

// A press or pop animation asset played on a transform (a button's click, a card's pop). It runs
// on unscaled time, so it plays on dialogs that pause the game; onComplete (optional) is called
// when its tween ends.
class AnimationBase {
public:
    std::string name;

    virtual ~AnimationBase() = default;

    virtual void DoAnimation(engine::Transform& root, std::function<void()> onComplete) const = 0;
};
