/*
 * Enrolls itself for the Tweens phase, then each frame steps the animators before the players and
 * compacts both lists only after both walks are done.
 */
#include "engine/anim/AnimationRunner.hpp"

#include "engine/anim/AnimationStatePlayer.hpp"
#include "engine/anim/Animator.hpp"

namespace engine {

AnimationRunner::AnimationRunner(Application& app) {
    app.AddPhaseHandler(FramePhase::Tweens, *this);
}

void AnimationRunner::Step(FramePhase phase) {
    if (phase != FramePhase::Tweens) return;
    _animators.Each([](Animator& animator) { animator.Step(); });
    _players.Each([](AnimationStatePlayer& player) { player.Step(); });
    _animators.Compact();
    _players.Compact();
}

}  // namespace engine
