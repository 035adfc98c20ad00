/*
 * Starts endless back-and-forth loops on the torso and both hands as soon as the component starts.
 * The torso carries three at once, for rotation, position and scale, and all loops share one
 * duration so the parts stay in step. No handles are kept: each loop ends with the part that owns
 * it.
 */
#include "battle/animation/CharacterWalkAnimation.hpp"

#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

using engine::Ease;
using engine::Tween;
using engine::Vector3;

namespace {

// One tween of `part` repeated back and forth forever, the sequence itself eased as asked; it
// ends with the part's object.
void LoopBackAndForth(engine::Transform& part, const engine::TweenHandle& tween,
                      Ease sequenceEase) {
    Tween::Sequence()
        .Append(tween)
        .SetEase(sequenceEase)
        .SetLoops(-1, engine::LoopType::BackAndForth)
        .SetOwner(part);
}

}  // namespace

void CharacterWalkAnimation::OnStart() {
    engine::Component::OnStart();
    StartWalkingAnimation();
}

void CharacterWalkAnimation::StartWalkingAnimation() {
    const float length = animationDuration;
    if (engine::Transform* torso = body.Get()) {
        // Set before the tween so the swing runs evenly from -tiltAngle to +tiltAngle; from a zero
        // pose it would lean to one side only.
        torso->SetLocalEulerAngles(Vector3(-tiltAngle, 0.0f, -tiltAngle));
        _initBodyScale = torso->localScale();
        LoopBackAndForth(*torso,
                         Tween::LocalRotate(*torso, Vector3(tiltAngle, 0.0f, tiltAngle), length)
                             .SetEase(Ease::InOutSine),
                         Ease::InOutSine);
        LoopBackAndForth(
            *torso,
            Tween::LocalMoveAdditive(*torso, Vector3(0.0f, -bodyMoveDistance, 0.0f), length)
                .SetEase(Ease::InOutSine),
            Ease::InOutSine);
        // The factors apply per axis to the starting scale: 2 with a factor of 1.1 bounces to 2.2.
        const Vector3 bounce(_initBodyScale.x * bounceScaleFactor.x,
                             _initBodyScale.y * bounceScaleFactor.y,
                             _initBodyScale.z * bounceScaleFactor.z);
        LoopBackAndForth(*torso, Tween::Scale(*torso, bounce, length).SetEase(Ease::InOutQuad),
                         Ease::Linear);
    }
    for (engine::Transform* hand : {leftHand.Get(), rightHand.Get()}) {
        // Either hand may be unset; the other still moves.
        if (!hand) continue;
        LoopBackAndForth(
            *hand,
            Tween::LocalMoveAdditive(*hand, Vector3(0.0f, -handMoveDistance, 0.0f), length)
                .SetEase(Ease::InOutSine),
            Ease::InOutSine);
    }
}
