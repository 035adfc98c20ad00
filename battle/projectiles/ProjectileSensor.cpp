#include "battle/projectiles/ProjectileSensor.hpp"

#include "battle/attacks/AoeDamageEffect.hpp"
#include "combat/Damageable.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider.hpp"

void ProjectileSensor::OnInitialized() {
    _isInitialized = true;
    engine::StartRoutine(*this, Expire());
}

engine::Routine ProjectileSensor::Expire() {
    co_await engine::NextFrame();
    co_await engine::WaitForSeconds(projectileLifeTime);
    OnHit(true);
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
    _isInitialized = false;
    engine::StopAllRoutines(*this);
    if (!excludeEffect) {
        const engine::Vector3 position = transform().position();
        if (aoeDamageEffect)
            aoeDamageEffect->Apply(position, position, sourceTeam, damage, nullptr, false, false,
                                   nullptr);
        SpawnExplosion(explosionVFX, position);
    }
    if (releaseToPool)
        releaseToPool(*this);
    else
        DestroySelf();
}

void ProjectileSensor::OnDisable() {
    ProjectileBase::OnDisable();
    _isInitialized = false;
}
