#pragma once

#include "combat/TeamData.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class ParticleSystem;
}

class Damageable;
class DamageType;

// On every hit of its damageable, a hit particle at a random point of a box around the object;
// once health falls below a share of the maximum, smoke whose rate grows as health falls. The
// smoke never stops again while the object lives, and its rate changes only on hits.
class SmokeAnimator : public engine::Component {
public:
    // Editor-set; the Damageable of the same object when left empty.
    engine::Ref<Damageable> targetDamageable;
    // Optional: the smoke on the object.
    engine::Ref<engine::ParticleSystem> smokeParticleSystem;
    // Optional: the object holding the hit particle, copied at each hit.
    const engine::ObjectTemplate* hitImpactParticleSystem = nullptr;
    // The box the hit particles appear in, and its centre relative to the object.
    engine::Vector3 hitVfxSpawnZoneSize;
    engine::Vector3 hitVfxSpawnZoneOffset;
    float smokeTriggerAtPercentHealth = 0.5f;

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    void Damaged(Damageable* target, const DamageType* damageType, const ::TeamData* fromTeam,
                 float hitAmount);

    // The maximum health the last share was measured against.
    float StartingHealth() const { return _startingHealth; }
    float StartEmissionRate() const { return _startEmissionRate; }

private:
    float _startingHealth = 1.0f;
    // The smoke's rate over time as the editor set it.
    float _startEmissionRate = 1.0f;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
