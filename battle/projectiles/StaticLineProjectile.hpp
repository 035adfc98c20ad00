#pragma once

#include <vector>

#include "battle/projectiles/ProjectileBase.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/tween/TweenHandle.hpp"

// A beam that stretches from its origin: aimed at a target it reaches and follows it (and hits
// only it); otherwise it grows from StartScale to EndScale. Each unit inside is hit once.
class StaticLineProjectile : public ProjectileBase, public engine::ContactListener {
public:
    engine::Vector3 SpawnRotation;
    engine::Vector3 StartScale;
    engine::Vector3 EndScale;
    float endStayTime = 0.0f;
    bool targetedProjectile = false;
    engine::Vector3 targetOffset;
    const AoeDamageEffect* aoeDamageEffect = nullptr;
    const engine::ObjectTemplate* explosionVFX = nullptr;
    // Already hit by this beam.
    std::vector<engine::Ref<Damageable>> _hits;
    bool init = false;

    void OnCreate() override;
    void OnInitialized() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    void StretchTo(engine::Vector3 aim);
    void OnTargetDied(Damageable* damageable, const TeamData* team, float damage);

    float _aimTime = 0.0f;
    engine::TweenHandle _growth;
    // The aimed target's death; ends with the beam.
    engine::ScopedConnection _targetDied;
};
