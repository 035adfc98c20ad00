#pragma once

#include <utility>

#include <vector>

#include "combat/DamageEffectType.hpp"
#include "combat/ItemDamageSource.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/routine/Routine.hpp"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

class AttackerBase;
class Damageable;
class SoundManager;
class TeamData;
class WeaponDamageEffectController;

// One tornado's numbers, copied into it when it is released.
struct TornadoShootData {
    float damage = 0.0f;
    // Seconds between damage ticks.
    float interval = 0.0f;
    std::vector<DamageEffectSet> damageEffects;
    int weaponLevel = 0;
};

// Effect templates of a tornado; either may be missing.
struct TornadoVfxData {
    // Made where the tornado starts. The attacker gives the tornado's own template, whose copy
    // is kept inactive and goes with the tornado.
    const engine::ObjectTemplate* tornadoVFX = nullptr;
    const engine::ObjectTemplate* tornadoImpactVFX = nullptr;
};

struct TornadoSfxData {
    const engine::AudioClip* tornadoSFX = nullptr;
};

// A whirl that lives for its duration, damaging every damageable of the enemy layers within
// its radius each interval, and drifting towards the closest one within its search range, or
// jittering at random with none. Its team and damage multiplier come from its template.
class TornadoWeapon : public engine::Component {
public:
    // The item its hits are booked to; its copies keep it.
    void SetDamageSource(ItemDamageSource source) { _damageSource = std::move(source); }
    // Editor-set. Looped for the tornado's life (its own clip; the handed one when it has none).
    engine::Ref<engine::AudioSource> audioSource;
    // Units per second.
    float moveSpeed = 5.0f;
    // The reach of its damage.
    float detectionRadius = 3.0f;
    // The physics layers that count as enemies.
    engine::LayerMask enemyLayer;

    // Template-set: the team of its hits (none: its attacker's) and its multiplier source.
    void SetTeamData(const ::TeamData* teamData) { _teamData = teamData; }
    void SetWeaponDamageEffectController(WeaponDamageEffectController* controller);

    // `attacker`, when given, lends its team to a template without one.
    void Init(float range, float duration, const TornadoShootData& shootData,
              const TornadoVfxData& vfxData, const TornadoSfxData& sfxData,
              SoundManager* soundManager, const AttackerBase* attacker = nullptr);
    // Damage ticks and movement, both taking their first step at once.
    void StartTornado();
    // The damageable of the enemy layers within the search range nearest the tornado; the first
    // found on a tie; null with none.
    Damageable* FindClosestEnemy();
    void ApplyDamage(Damageable& target);

    Damageable* CurrentTarget() const { return _currentTarget.Get(); }
    const ::TeamData* TeamData() const { return _teamData; }
    float ElapsedTime() const { return _elapsedTime; }

private:
    ItemDamageSource _damageSource;
    engine::Routine ApplyDamageOverTime();
    engine::Routine MoveTowardsEnemies();

    TornadoShootData _shootData;
    TornadoVfxData _vfxData;
    TornadoSfxData _sfxData;
    const ::TeamData* _teamData = nullptr;
    engine::Ref<WeaponDamageEffectController> _weaponDamageEffectController;
    engine::Ref<SoundManager> _soundManager;
    float _duration = 0.0f;
    float _elapsedTime = 0.0f;
    float _range = 0.0f;
    engine::Ref<Damageable> _currentTarget;
    // Reused by every overlap, so a tick allocates nothing once it has grown.
    std::vector<engine::Collider*> _overlaps;
};
