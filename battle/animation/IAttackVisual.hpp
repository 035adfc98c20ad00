#pragma once

#include <functional>

#include "engine/core/Event.hpp"

// Plays one attack swing of a lane unit or tower and tells the caller when the blow lands. The
// attackers deal their damage in onAttacked; the body animator resumes idling on
// onReturnLooping.
class IAttackVisual {
public:
    virtual ~IAttackVisual() = default;

    // Raised after every swing, once the rest pose is back.
    engine::Event<> onReturnLooping;

    // onAttacked at the hit moment, onComplete at the end (either may be empty).
    virtual void PlayAttack(std::function<void()> onAttacked, std::function<void()> onComplete) = 0;

protected:
    IAttackVisual() = default;
};
