#pragma once

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector3.hpp"

class Damageable;
class DamageType;
class HapticManager;
class SoundManager;
class TeamData;

// The sounds, heal punch, death particle, haptic pulse and delayed destruction of the Damageable
// on the same object.
class DamageableFeedback : public engine::Component {
public:
    // Editor-set.
    bool destroyOnDeath = true;
    // Seconds of game time; the object is hidden at once and destroyed after them.
    float destroyDelay = 3.0f;
    const engine::AudioClip* damageClip = nullptr;
    const engine::AudioClip* deathClip = nullptr;
    // The object holding the death's particle system, copied where the object died.
    const engine::ObjectTemplate* deathParticle = nullptr;
    engine::Ref<engine::Transform> VFXHolder;

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void Damaged(Damageable* damageable, const DamageType* damageType, const TeamData* fromTeam,
                 float hitAmount);
    void Healed(Damageable* damageable, float healAmount);
    // An object already on its way out (a second death, by a forced hit or a kill at a wave's
    // end) does nothing more.
    void HealthEnd(Damageable* damageable, const TeamData* fromTeam, float hitAmount);

private:
    engine::Ref<Damageable> _damageable;
    engine::Vector3 _startScale = engine::Vector3::one();
    engine::Ref<SoundManager> _soundManager;
    HapticManager* _hapticManager = nullptr;
    bool _destroyScheduled = false;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
