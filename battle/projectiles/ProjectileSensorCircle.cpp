/*
 * Grows a sphere trigger with a linear tween and damages enemies as the sphere reaches them. The
 * inherited launch arms the trigger and the life clock, while the growth tween and the optional
 * visual are timed by the same projectileLifeTime. Contacts are handled here without OnHit, so a
 * hit does not end the circle; the inherited clock does that, without a final explosion.
 */
#include "battle/projectiles/ProjectileSensorCircle.hpp"

#include "battle/attacks/AoeDamageEffect.hpp"
#include "combat/Damageable.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/Tween.hpp"

void ProjectileSensorCircle::OnInitialized() {
    // Needed first: it arms the bullet, and without it contacts would be ignored and the life
    // clock would not run.
    ProjectileSensor::OnInitialized();
    if (!sphereCollider)
        sphereCollider =
            engine::Ref<engine::SphereCollider>(GetComponent<engine::SphereCollider>());
    if (effectVFX) {
        if (engine::SceneObject* effect =
                engine::Spawn(*effectVFX, transform().position(), engine::Quaternion::Identity())) {
            if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) {
                // The range is a radius and the particle size a diameter: an EndRange of 15 gives
                // a size of 30.
                particles->main.startSize = 2.0f * EndRange;
                particles->main.duration = projectileLifeTime;
                particles->main.startLifetime = projectileLifeTime;
                particles->Play(true);
            }
            engine::Destroy(effect, projectileLifeTime);
        }
    }
    engine::SphereCollider* sphere = sphereCollider.Get();
    // Without a sphere nothing grows, but the circle still expires through its life clock.
    if (!sphere) return;
    sphere->radius = StartRange;
    engine::Ref<engine::SphereCollider> grown(sphere);
    // With a range of 0 to 15 over 10 seconds the radius is 6 after 4 seconds. The callback holds
    // a checked reference because the sphere may sit on another object and vanish before the tween
    // ends.
    _growth = engine::Tween::Value(StartRange, EndRange, projectileLifeTime,
                                   [grown](float radius) {
                                       if (grown) grown->radius = radius;
                                   })
                  .SetEase(engine::Ease::Linear)
                  .SetOwner(*this);
}

void ProjectileSensorCircle::OnTriggerEnter(engine::Collider& other) {
    if (!_isInitialized) return;
    Damageable* damageable = other.sceneObject().GetComponent<Damageable>();
    if (!damageable || damageable->TeamData() == sourceTeam) return;
    const engine::SceneObject* sphereObject =
        sphereCollider ? &sphereCollider->sceneObject() : &sceneObject();
    // The collider's centre is in its object's local space and has to be turned into world space
    // before it is compared with the other collider.
    const engine::Vector3 centre =
        sphereCollider ? sphereObject->transform().TransformPoint(sphereCollider->center)
                       : transform().position();
    // Damage, area effect and explosion take place on the touched unit's side facing the centre,
    // not in the middle of the circle.
    const engine::Vector3 point = other.ClosestPoint(centre);
    damageable->DoDamage(damage, nullptr, sourceTeam, nullptr, point, false);
    if (aoeDamageEffect)
        aoeDamageEffect->Apply(point, point, sourceTeam, damage, nullptr, false, false, nullptr);
    SpawnExplosion(explosionVFX, point);
}

void ProjectileSensorCircle::OnDestroy() {
    ProjectileSensor::OnDestroy();
    _growth.Kill();
}
