#pragma once

#include "engine/core/Component.hpp"

// The procedural body animator of a lane unit, found among the unit's children; the kinds of
// animator derive from it.
class CharacterAnimationBase : public engine::Component {
public:
    // Holds the body still for `duration` real seconds, then idles again.
    virtual void FreezeFor(float duration) = 0;

protected:
    CharacterAnimationBase() = default;
};
