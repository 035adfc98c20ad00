/*
 * Moves the body through two tween slots, loopAnimation and currentSequence. A recipe first calls
 * KillCurrent, which empties both and snaps to the recorded rest pose, so old and new motion never
 * mix. One-shots, the win run and the freeze end in StartIdle, a virtual call through which the
 * derived class sets its flags before coming back to StartIdleLoopTweens. Attacks are handed to a
 * separate visual, whose completion and onReturnLooping signal both lead back to idle.
 */
#include "battle/animation/BodyAnimatorBase.hpp"

#include <utility>

#include "battle/animation/IAttackVisual.hpp"
#include "combat/EffectsFx.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/tween/Tween.hpp"

using engine::Ease;
using engine::Tween;
using engine::Vector3;

void BodyAnimatorBase::Inject(engine::Resolver& resolver) {
    CharacterAnimationBase::Inject(resolver);
    // May stay empty; the uses of it check first, so a body without effects still animates, just
    // without tint.
    _effectsFx = resolver.TryResolve<EffectsFx>();
}

void BodyAnimatorBase::OnCreate() {
    CharacterAnimationBase::OnCreate();
    engine::Transform& body = transform();
    defaultScale = body.localScale();
    defaultRotation = body.localRotation();
    defaultPosition = body.localPosition();
    // IAttackVisual is not itself a component, so the result is cross-cast to Component to be held
    // in a Ref; AttackVisual() casts it back on each use.
    if (IAttackVisual* visual = GetComponentInChildren<IAttackVisual>(true))
        _attackVisual = dynamic_cast<engine::Component*>(visual);
}

void BodyAnimatorBase::OnStart() {
    CharacterAnimationBase::OnStart();
    if (IAttackVisual* visual = AttackVisual())
        _returnLooping = visual->onReturnLooping.Connect(this, &BodyAnimatorBase::ResumeLoop);
}

void BodyAnimatorBase::OnDestroy() {
    loopAnimation.Kill();
    currentSequence.Kill();
    CharacterAnimationBase::OnDestroy();
}

IAttackVisual* BodyAnimatorBase::AttackVisual() const {
    return dynamic_cast<IAttackVisual*>(_attackVisual.Get());
}

// Killed tweens do not run their OnComplete. A hit during a pop-out therefore drops the pop-out's
// callback, and whoever waits for it is not told.
void BodyAnimatorBase::KillCurrent() {
    loopAnimation.Kill();
    currentSequence.Kill();
    ResetTransform();
}

void BodyAnimatorBase::ResetTransform() {
    engine::Transform& body = transform();
    body.SetLocalScale(defaultScale);
    body.SetLocalRotation(defaultRotation);
    body.SetLocalPosition(defaultPosition);
}

// After a swing that ends through attack_visual::Finish, this is the second StartIdle: the
// completion callback has already made one. The KillCurrent inside the idle recipe replaces that
// first loop, so they do not stack.
void BodyAnimatorBase::ResumeLoop() {
    StartIdle();
}

// The target is measured from the rest height, not from where the body is now, so Up(0, t) returns
// to rest from any offset.
engine::TweenHandle BodyAnimatorBase::Up(float height, float duration) {
    return Tween::LocalMoveY(transform(), defaultPosition.y + height, duration);
}

engine::TweenHandle BodyAnimatorBase::Tilt(float degrees, float duration) {
    return Tween::LocalRotate(transform(), Vector3(0.0f, 0.0f, degrees), duration);
}

void BodyAnimatorBase::SetTint(float value) {
    if (EffectsFx* fx = _effectsFx.Get()) fx->SetStrongTintFade(value);
}

void BodyAnimatorBase::StartFlyLoopTweens() {
    KillCurrent();
    const float half = flyDuration * 0.5f;
    loopAnimation = Tween::Sequence()
                        .Append(Up(flyBobHeight, half).SetEase(Ease::InOutSine))
                        .Join(Tilt(flyTilt, half).SetEase(Ease::InOutSine))
                        .Append(Up(0.0f, half).SetEase(Ease::InOutSine))
                        .Join(Tilt(0.0f, half).SetEase(Ease::InOutSine))
                        .SetLoops(-1, engine::LoopType::Restart)
                        .SetUnscaled(true)
                        .SetOwner(*this);
}

// With the defaults the body rises 0.05 while leaning to -2 degrees in 0.5 s, then sinks while
// leaning to +2 in the next 0.5 s.
void BodyAnimatorBase::StartIdleLoopTweens() {
    KillCurrent();
    const float half = idleCycleDuration * 0.5f;
    loopAnimation = Tween::Sequence()
                        .Append(Up(idleBobHeight, half).SetEase(Ease::InOutSine))
                        .Join(Tilt(-idleTilt, half).SetEase(Ease::InOutSine))
                        .Append(Up(0.0f, half).SetEase(Ease::InOutSine))
                        .Join(Tilt(idleTilt, half).SetEase(Ease::InOutSine))
                        .SetLoops(-1, engine::LoopType::Restart)
                        .SetUnscaled(true)
                        .SetOwner(*this);
}

// Stops whatever is playing, not just the idle, and leaves the body at rest with no loop until the
// next operation.
void BodyAnimatorBase::StopIdle() {
    isIdling = false;
    KillCurrent();
}

void BodyAnimatorBase::PlayPopOut(std::function<void()> onComplete) {
    KillCurrent();
    engine::Transform& body = transform();
    // Must follow KillCurrent, which would otherwise put the full rest scale back over the start
    // scale.
    body.SetLocalScale(popStartScale);
    const float half = popDuration * 0.5f;
    currentSequence =
        Tween::Sequence()
            .Append(Tween::Scale(body, popOvershootScale, half).SetEase(Ease::OutBack))
            .Append(Tween::Scale(body, defaultScale, half).SetEase(Ease::OutSine))
            .OnComplete([this, onComplete = std::move(onComplete)] {
                // Idle starts before the callback, so an operation the callback starts replaces
                // the idle rather than being killed by it.
                StartIdle();
                if (onComplete) onComplete();
            })
            .SetOwner(*this);
}

// The squash takes the whole landingDuration and the recovery half of it again: 0.2 s + 0.1 s with
// the defaults. A hop rises during the first 0.1 s of the squash and comes down with the recovery;
// without it the height is not tweened.
void BodyAnimatorBase::PlayLandingTweens(float tilt, bool hop, std::function<void()> onCompleted) {
    KillCurrent();
    engine::Transform& body = transform();
    const float length = landingDuration;
    const float half = length * 0.5f;
    engine::TweenSequence landing = Tween::Sequence().Append(
        Tween::Scale(body, Vector3(1.2f, landingSquash, 1.0f), length).SetEase(Ease::OutQuad));
    if (hop) landing.Join(Up(landingBounceHeight, half).SetEase(Ease::OutQuad));
    landing.Join(Tilt(tilt, length).SetEase(Ease::OutSine))
        .Append(Tween::Scale(body, defaultScale, half).SetEase(Ease::OutElastic));
    if (hop) landing.Join(Up(0.0f, half).SetEase(Ease::OutQuad));
    landing.Join(Tilt(0.0f, half).SetEase(Ease::OutSine))
        .OnComplete([this, onCompleted = std::move(onCompleted)] {
            ResetTransform();
            StartIdle();
            if (onCompleted) onCompleted();
        })
        .SetOwner(*this);
    currentSequence = landing;
}

// Timeline: the tint rises for 0.05 s, then fades over 0.1 s while the body squashes, then the
// scale recovers during a 0.15 s shake, about 0.3 s in all. The squash multiplies the rest scale,
// so a body resting at (2, 2, 1) goes to (1.7, 2.2, 1).
void BodyAnimatorBase::GetDamage() {
    KillCurrent();
    engine::Transform& body = transform();
    const Vector3 squash(defaultScale.x * damageSquashAmount, defaultScale.y * 1.1f,
                         defaultScale.z);
    auto tint = [this](float value) { SetTint(value); };
    currentSequence =
        Tween::Sequence()
            .Append(Tween::Value(0.0f, 1.0f, 0.05f, tint).SetEase(Ease::OutQuad))
            .Append(Tween::Value(1.0f, 0.0f, 0.1f, tint).SetEase(Ease::InQuad))
            .Join(Tween::Scale(body, squash, 0.05f).SetEase(Ease::OutQuad))
            .Append(Tween::Scale(body, defaultScale, 0.1f).SetEase(Ease::OutQuad))
            .Join(Tween::ShakePosition(body, 0.15f, damageShakeStrength, 10, 90.0f, false))
            .OnComplete([this] {
                ResetTransform();
                StartIdle();
                if (EffectsFx* fx = _effectsFx.Get()) fx->ResetAll();
            })
            .SetOwner(*this);
}

// KillCurrent leaves the tint alone, so clearing it is a step of its own; pose and tweens are not
// touched here.
void BodyAnimatorBase::ResetFx() {
    SetTint(0.0f);
}

// Despite the loop slot this plays once: one pass leaning to -winTilt and one to +winTilt, 0.4 s
// each by default, then idle after 0.8 s.
void BodyAnimatorBase::StartWinRunTweens() {
    KillCurrent();
    engine::Transform& body = transform();
    const float half = winCycleDuration * 0.5f;
    engine::TweenSequence run = Tween::Sequence();
    for (const float tilt : {-winTilt, winTilt}) {
        // The tilts keep the tween library's default easing.
        run.Append(Tween::Scale(body, winScale, half).SetEase(Ease::OutSine))
            .Join(Up(winBobHeight, half).SetEase(Ease::OutSine))
            .Join(Tilt(tilt, half))
            .Append(Tween::Scale(body, defaultScale, half).SetEase(Ease::InSine))
            .Join(Up(0.0f, half).SetEase(Ease::InSine))
            .Join(Tilt(0.0f, half));
    }
    run.OnComplete([this] {
           ResetTransform();
           StartIdle();
       })
        .SetUnscaled(true)
        .SetOwner(*this);
    loopAnimation = run;
}

void BodyAnimatorBase::StopWin() {
    KillCurrent();
}

void BodyAnimatorBase::FreezeFor(float duration) {
    KillCurrent();
    // Not kept: later operations do not cancel the end of a freeze.
    Tween::InvokeLater(
        *this, duration,
        [](BodyAnimatorBase& body) {
            // Ends whatever is playing by then: a flinch begun during the freeze is cut short by
            // this StartIdle.
            body.ResetTransform();
            body.StartIdle();
            if (EffectsFx* fx = body._effectsFx.Get()) fx->ResetAll();
        },
        true);
}

void BodyAnimatorBase::PlayAttack(std::function<void()> onAttacked,
                                  std::function<void()> onComplete) {
    IAttackVisual* visual = AttackVisual();
    // Without a visual neither callback is called, and the running loop goes on, since the return
    // comes before KillCurrent.
    if (!visual) return;
    KillCurrent();
    // The visual holds the completion callback and may outlive this animator. The Ref is then
    // empty, the idle is skipped, and the caller's onComplete still runs.
    engine::Ref<BodyAnimatorBase> self(this);
    visual->PlayAttack(
        [onAttacked = std::move(onAttacked)] {
            if (onAttacked) onAttacked();
        },
        [self, onComplete = std::move(onComplete)] {
            if (BodyAnimatorBase* body = self.Get()) {
                body->ResetTransform();
                body->StartIdle();
            }
            if (onComplete) onComplete();
        });
}
