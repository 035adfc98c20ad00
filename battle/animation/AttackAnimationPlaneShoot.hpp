#pragma once

#include "battle/animation/IAttackVisual.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/TweenHandle.hpp"

class SoundManager;

namespace engine {
class AudioClip;
class ParticleSystem;
class Transform;
}  // namespace engine

// The shot of a flying unit: a quick recoil against the body's up direction and back; at the
// shot it flashes the muzzle and plays the shot sound.
class AttackAnimationPlaneShoot : public engine::Component, public IAttackVisual {
public:
    float recoilOffset = -0.05f;
    engine::Vector3 recoilScale{0.95f, 1.05f, 1.0f};
    float recoilDuration = 0.05f;
    float recoveryDuration = 0.1f;
    // Degrees.
    float recoilTilt = 3.0f;
    engine::Ref<engine::ParticleSystem> muzzleParticle;
    engine::Ref<engine::Transform> muzzlePoint;
    const engine::AudioClip* shootClip = nullptr;

    engine::TweenSequence attackSequence;

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnDestroy() override;

    void PlayAttack(std::function<void()> onAttacked, std::function<void()> onComplete) override;
    void KillAttackSequence();

private:
    void Shoot(const std::function<void()>& onAttacked);

    engine::Ref<SoundManager> _soundManager;
    engine::Vector3 defaultScale = engine::Vector3::one();
    engine::Quaternion defaultRotation = engine::Quaternion::Identity();
    engine::Vector3 defaultPosition;
};
