/*
 * Each hit spawns a copy of the impact effect and then weighs the target's health against its
 * maximum to decide on the smoke. OnCreate fills in a missing target, which OnEnable needs for its
 * subscription, and keeps the smoke's original rate. OnStart stops and clears the smoke, so that a
 * hit has to start it.
 */
#include "combat/views/SmokeAnimator.hpp"

#include "combat/Damageable.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace {

// Centred on zero: a size of 2 gives an offset between -1 and 1.
float Around(float size) {
    return engine::Random::Range(-size / 2.0f, size / 2.0f);
}

}  // namespace

void SmokeAnimator::OnCreate() {
    engine::Component::OnCreate();
    if (!targetDamageable) targetDamageable = GetComponent<Damageable>();
    // Has to be read before the first hit, because Damaged overwrites the rate and works each new
    // one out from this value.
    if (const engine::ParticleSystem* smoke = smokeParticleSystem.Get())
        _startEmissionRate = smoke->emission.rateOverTime;
}

void SmokeAnimator::OnEnable() {
    engine::Component::OnEnable();
    if (Damageable* target = targetDamageable.Get())
        _subscriptions += target->OnDamaged.Connect(this, &SmokeAnimator::Damaged);
}

void SmokeAnimator::OnStart() {
    engine::Component::OnStart();
    if (const Damageable* target = targetDamageable.Get())
        _startingHealth = target->StartingHealth();
    if (engine::ParticleSystem* smoke = smokeParticleSystem.Get())
        smoke->Stop(true, engine::ParticleStop::ClearParticles);
}

void SmokeAnimator::OnDisable() {
    _subscriptions.Clear();
    engine::Component::OnDisable();
}

void SmokeAnimator::Damaged(Damageable* target, const DamageType*, const ::TeamData*, float) {
    if (hitImpactParticleSystem) {
        const engine::Vector3 size = hitVfxSpawnZoneSize;
        // Drawn x, then y, then z.
        const float x = Around(size.x);
        const float y = Around(size.y);
        const float z = Around(size.z);
        // The offsets are added along the world axes, so the box does not turn or scale with the
        // object.
        engine::Spawn(*hitImpactParticleSystem,
                      transform().position() + hitVfxSpawnZoneOffset + engine::Vector3{x, y, z},
                      engine::Quaternion::Identity());
    }
    engine::ParticleSystem* smoke = smokeParticleSystem.Get();
    if (!smoke || !target) return;
    // Against the maximum the target fights with now: the behaviours that scale it at their start
    // may run after this component's start.
    _startingHealth = target->StartingHealth();
    // A maximum of zero or less counts as no health left, which also avoids dividing by zero.
    const float share = _startingHealth > 0.0f ? target->CurrentHealth() / _startingHealth : 0.0f;
    if (share >= smokeTriggerAtPercentHealth) return;
    if (!smoke->isPlaying()) smoke->Play(true);
    // With 30 of 100 health the share is 0.3 and the rate 0.7 of the original. At the default
    // trigger of 0.5 the smoke therefore begins at a little over half its rate.
    smoke->emission.rateOverTime = (1.0f - share) * _startEmissionRate;
}
