#pragma once

#include "engine/core/Application.hpp"
#include "engine/core/EnrolledList.hpp"

namespace engine {

class Animator;
class AnimationStatePlayer;

// Steps every enabled Animator, then every enabled AnimationStatePlayer, at FramePhase::Tweens
// (after the per-frame updates and routines, before the late updates, so late updates see this
// frame's poses). Each kind goes in the order its components were enabled. Made on first use; the
// components register themselves while enabled.
//
// Components enabled during a step wait for the next frame; one disabled during a step is not
// stepped again. The lists keep their storage, so a frame allocates nothing once warm.
class AnimationRunner final : public FrameSystem {
public:
    explicit AnimationRunner(Application& app);
    AnimationRunner(const AnimationRunner&) = delete;
    AnimationRunner& operator=(const AnimationRunner&) = delete;

    void Step(FramePhase phase) override;

    void Add(Animator& animator) { _animators.Add(&animator); }
    void Remove(Animator& animator) { _animators.Remove(&animator); }
    void Add(AnimationStatePlayer& player) { _players.Add(&player); }
    void Remove(AnimationStatePlayer& player) { _players.Remove(&player); }

    int animatorCount() const { return _animators.Count(); }
    int playerCount() const { return _players.Count(); }

private:
    EnrolledList<Animator> _animators;
    EnrolledList<AnimationStatePlayer> _players;
};

}  // namespace engine
