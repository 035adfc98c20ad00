#pragma once

#include <functional>

#include "battle/animation/CharacterAnimationBase.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/TweenHandle.hpp"

class EffectsFx;
class IAttackVisual;

// What the walking and the flying body animators share: the editor-set shape of every recipe,
// the rest pose, the running loop and one-shot sequence, and the recipes both play alike (idle,
// fly, pop-out, hit flinch, win run, freeze, attack). Every operation but ResetFx starts from
// the rest pose. Loops and the win run play on real time, one-shots on game time.
class BodyAnimatorBase : public CharacterAnimationBase {
public:
    float walkHeight = 0.1f;
    float walkTilt = 6.0f;
    float walkDuration = 0.25f;
    float flyBobHeight = 0.15f;
    float flyDuration = 0.6f;
    float flyTilt = 4.0f;
    float landingSquash = 0.6f;
    float landingBounceHeight = 0.2f;
    float landingRotation = 10.0f;
    float landingDuration = 0.2f;
    engine::Vector3 popStartScale{0.0f, 0.0f, 1.0f};
    float popOvershootScale = 1.2f;
    float popDuration = 0.3f;
    float damageSquashAmount = 0.85f;
    float damageShakeStrength = 0.05f;
    float winTilt = 5.0f;
    float winBobHeight = 0.12f;
    engine::Vector3 winScale{1.1f, 0.9f, 1.0f};
    float winCycleDuration = 0.4f;
    float idleBobHeight = 0.05f;
    float idleTilt = 2.0f;
    float idleCycleDuration = 1.0f;

    // The one-shot in progress: pop-out, placing or hit.
    engine::TweenSequence currentSequence;
    // The running loop, or the win run.
    engine::TweenSequence loopAnimation;
    bool isIdling = false;
    // The local rest pose, recorded when the animator is created.
    engine::Vector3 defaultScale = engine::Vector3::one();
    engine::Quaternion defaultRotation = engine::Quaternion::Identity();
    engine::Vector3 defaultPosition = engine::Vector3::zero();

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void PlayAttack(std::function<void()> onAttacked, std::function<void()> onComplete) override;
    void PlayPopOut(std::function<void()> onComplete) override;
    void GetDamage() override;
    void ResetFx() override;
    void StopWin() override;
    void StopIdle() override;
    void FreezeFor(float duration) override;

    // Cancel-and-rest: the loop and the one-shot end without completing, the body is at rest.
    void KillCurrent();
    void ResetTransform();
    // The attack visual is back at rest after a swing.
    void ResumeLoop();
    // The attack visual on this object or below it; null without one.
    IAttackVisual* AttackVisual() const;

protected:
    // The recipes; the callers set their own flags first.
    void StartFlyLoopTweens();
    void StartIdleLoopTweens();
    // The landing squash tilted by `tilt`, with a hop when asked; ends idling.
    void PlayLandingTweens(float tilt, bool hop, std::function<void()> onCompleted);
    void StartWinRunTweens();

    // local height rest + h; local rotation to (0, 0, t)
    engine::TweenHandle Up(float height, float duration);
    engine::TweenHandle Tilt(float degrees, float duration);

private:
    void SetTint(float value);

    engine::Ref<EffectsFx> _effectsFx;
    engine::Ref<engine::Component> _attackVisual;
    // The attack visual back at rest; ends with the animator.
    engine::ScopedConnection _returnLooping;
};
