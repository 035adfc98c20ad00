/*
 * Turns a Damageable's events into sound, a scale punch, particles and a haptic pulse, and removes
 * the object after its death. The links to those events exist only while the component is enabled.
 * Death is handled once when it destroys the object, because a flag set before hiding or
 * destroying it blocks later notices.
 */
#include "combat/DamageableFeedback.hpp"

#include "combat/Damageable.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/audio/HapticManager.hpp"
#include "framework/audio/SoundManager.hpp"

void DamageableFeedback::Inject(engine::Resolver& resolver) {
    _soundManager = engine::Ref<SoundManager>(resolver.Resolve<SoundManager>());
    _hapticManager = resolver.Resolve<HapticManager>();
}

void DamageableFeedback::OnCreate() {
    engine::Component::OnCreate();
    _damageable = engine::Ref<Damageable>(GetComponent<Damageable>());
    // The scale each heal punch starts from.
    _startScale = transform().localScale();
}

void DamageableFeedback::OnEnable() {
    engine::Component::OnEnable();
    if (Damageable* damageable = _damageable.Get()) {
        _subscriptions += damageable->OnDamaged.Connect(this, &DamageableFeedback::Damaged);
        _subscriptions += damageable->OnHealed.Connect(this, &DamageableFeedback::Healed);
        _subscriptions += damageable->OnHealthEnd.Connect(this, &DamageableFeedback::HealthEnd);
    }
}

void DamageableFeedback::OnDisable() {
    _subscriptions.Clear();
    engine::Component::OnDisable();
}

void DamageableFeedback::Damaged(Damageable*, const DamageType*, const TeamData*, float) {
    SoundManager* sound = _soundManager.Get();
    if (damageClip && sound) sound->PlayRandomPitch(damageClip, transform().position());
}

void DamageableFeedback::Healed(Damageable*, float) {
    engine::Transform& body = transform();
    // A heal may arrive while an earlier punch is still running. Stopping that tween and resetting
    // the scale first keeps the new punch from starting at a half-finished size, which quick heals
    // would otherwise add up.
    engine::Tween::KillOn(&body);
    body.SetLocalScale(_startScale);
    engine::Tween::PunchScale(body, {0.5f, 0.5f, 0.5f}, 0.15f, 10, 1.0f);
}

void DamageableFeedback::HealthEnd(Damageable*, const TeamData*, float) {
    // The flag covers a destruction scheduled here, the second test one requested elsewhere.
    if (_destroyScheduled || sceneObject().IsPendingDestroy()) return;

    SoundManager* sound = _soundManager.Get();
    if (deathClip && sound) sound->PlayRandomPitch(deathClip, transform().position());
    if (deathParticle) {
        engine::Transform* holder = VFXHolder.Get();
        // Without a holder the particle appears one up vector away from the object's own position.
        const engine::Vector3 at =
            holder ? holder->position() : transform().position() + engine::Vector3::up();
        engine::Spawn(*deathParticle, at, engine::Quaternion::Identity());
    }
    if (_hapticManager) _hapticManager->HapticImpact(HapticImpactType::Medium);

    // With destroyOnDeath off the flag stays unset, so a unit that is healed back and dies again
    // plays its death feedback again.
    if (!destroyOnDeath) return;
    // Set before the object is hidden or destroyed, so a further death notice finds it already in
    // place.
    _destroyScheduled = true;
    // With a delay of 3 the object vanishes now and is destroyed 3 seconds later; at 0 or below it
    // is destroyed without the hiding step.
    if (destroyDelay > 0.0f) {
        sceneObject().SetActive(false);
        engine::Destroy(&sceneObject(), destroyDelay);
    } else {
        engine::Destroy(&sceneObject());
    }
}
