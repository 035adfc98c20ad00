/*
 * Runs a recoil and recovery as one tween sequence on the body, with the shot itself on a separate
 * timer. The rest pose recorded at creation is the base of each swing and the pose the finish puts
 * back. PlayAttack kills a running sequence before it builds the next, so two sequences never pull
 * at the same transform.
 */
#include "battle/animation/AttackAnimationPlaneShoot.hpp"

#include "battle/animation/AttackVisualSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "framework/audio/SoundManager.hpp"

// The sound manager is optional: without one the shot still flashes and reports its hit, and Shoot
// logs a warning if a clip is set.
void AttackAnimationPlaneShoot::Inject(engine::Resolver& resolver) {
    _soundManager = engine::Ref<SoundManager>(resolver.TryResolve<SoundManager>());
}

void AttackAnimationPlaneShoot::OnCreate() {
    engine::Component::OnCreate();
    const engine::Transform& body = transform();
    defaultScale = body.localScale();
    defaultRotation = body.localRotation();
    defaultPosition = body.localPosition();
}

void AttackAnimationPlaneShoot::PlayAttack(std::function<void()> onAttacked,
                                           std::function<void()> onComplete) {
    KillAttackSequence();
    engine::Transform& body = transform();
    // With the default recoilOffset of -0.05 the subtraction below moves the body 0.05 along up; a
    // positive offset moves it the other way.
    const engine::Vector3 up = body.up();
    using engine::Ease;
    using engine::Tween;
    attackSequence =
        Tween::Sequence()
            .Append(Tween::Scale(body, engine::Vector3::Scale(defaultScale, recoilScale),
                                 recoilDuration)
                        .SetEase(Ease::OutQuad))
            .Join(Tween::LocalMove(body, defaultPosition - up * recoilOffset, recoilDuration)
                      .SetEase(Ease::OutQuad))
            .Join(Tween::LocalRotate(body, {0.0f, recoilTilt, 0.0f}, recoilDuration)
                      .SetEase(Ease::OutQuad))
            .Append(Tween::Scale(body, defaultScale, recoveryDuration).SetEase(Ease::OutCubic))
            .Join(Tween::LocalMove(body, defaultPosition, recoveryDuration).SetEase(Ease::OutCubic))
            .Join(Tween::LocalRotate(body, defaultRotation.EulerAngles(), recoveryDuration)
                      .SetEase(Ease::OutCubic))
            .OnComplete([this, onComplete = std::move(onComplete)] {
                // Finish calls onComplete before it restores the pose, so a pose set by the
                // callback is overwritten.
                attack_visual::Finish(*this, transform(), defaultScale, defaultRotation,
                                      defaultPosition, onComplete);
            })
            .SetOwner(*this);
    // The muzzle and the sound come with the blow, so they are due even without a hit callback.
    engine::Tween::InvokeLater(
        *this, recoilDuration * 0.5f,
        [onAttacked = std::move(onAttacked)](AttackAnimationPlaneShoot& self) {
            self.Shoot(onAttacked);
        },
        true);
}

// Called half a recoil after PlayAttack, 0.025 s with the defaults, while the body is still
// recoiling. The muzzle, the clip and the callback are each optional and do not depend on one
// another.
void AttackAnimationPlaneShoot::Shoot(const std::function<void()>& onAttacked) {
    if (engine::ParticleSystem* muzzle = muzzleParticle.Get()) muzzle->Play();
    if (shootClip) {
        if (SoundManager* sound = _soundManager.Get()) {
            const engine::Transform* point = muzzlePoint.Get();
            sound->PlayRandomPitch(shootClip, point ? point->position() : transform().position());
        } else {
            engine::Log::Warning("AttackAnimationPlaneShoot on '" + name() +
                                 "' has no sound manager for its shot sound.");
        }
    }
    if (onAttacked) onAttacked();
}

void AttackAnimationPlaneShoot::KillAttackSequence() {
    attackSequence.Kill();
}

void AttackAnimationPlaneShoot::OnDestroy() {
    engine::Component::OnDestroy();
    KillAttackSequence();
}
