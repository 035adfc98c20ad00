/*
 * Runs a bullet that ends either by touching an enemy or by running out of time. The launch arms
 * it, and both the trigger and the clock end it through OnHit, which disarms it first. While it is
 * disarmed, updates and contacts are ignored, so a pooled bullet stays inert until it is launched
 * again.
 */
#include "battle/projectiles/ProjectileSensor.hpp"

#include "battle/attacks/AoeDamageEffect.hpp"
#include "combat/Damageable.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"

namespace {
// Float steps summed in double land a hair off float life times (3 x 0.1f is under 0.3f).
constexpr double kTimeSlack = 1e-6;
}  // namespace

void ProjectileSensor::OnInitialized() {
    _isInitialized = true;
    _launchFrame = engine::Time::frameCount();
    // Clears the clock of the previous flight, so a reused bullet gets its full life time.
    _lifeStarted = false;
}

void ProjectileSensor::OnUpdate() {
    if (!_isInitialized) return;
    if (!_lifeStarted) {
        // A bullet launched in frame 10 starts its clock at its first update in frame 11 or later,
        // so the launch frame does not count towards its life.
        if (engine::Time::frameCount() > _launchFrame) {
            _lifeStart = engine::Time::timePrecise();
            _lifeStarted = true;
        }
        return;
    }
    if (engine::Time::timePrecise() - _lifeStart >= projectileLifeTime - kTimeSlack) OnHit(true);
}

void ProjectileSensor::OnTriggerEnter(engine::Collider& other) {
    if (!_isInitialized) return;
    Damageable* damageable = other.sceneObject().GetComponent<Damageable>();
    if (!damageable || damageable->TeamData() == sourceTeam) return;
    damageable->DoDamage(damage, nullptr, sourceTeam, nullptr, transform().position(), false);
    OnHit(false);
}

void ProjectileSensor::OnHit(bool excludeEffect) {
    if (!_isInitialized) return;
    // Cleared before the effects and the release, so a second contact or an expiry cannot end the
    // same flight again.
    _isInitialized = false;
    if (!excludeEffect) {
        const engine::Vector3 position = transform().position();
        if (aoeDamageEffect)
            aoeDamageEffect->Apply(position, position, sourceTeam, damage, nullptr, false, false,
                                   nullptr);
        SpawnExplosion(explosionVFX, position);
    }
    // Handing the bullet back is the last step, as the pool's owner may change its state from then
    // on.
    if (releaseToPool)
        releaseToPool(*this);
    else
        DestroySelf();
}

void ProjectileSensor::OnDisable() {
    ProjectileBase::OnDisable();
    // A bullet switched off in mid-flight needs a new launch before it can hit or expire.
    _isInitialized = false;
}
