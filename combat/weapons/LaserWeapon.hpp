#pragma once

#include <utility>

#include <vector>

#include "combat/DamageEffectType.hpp"
#include "combat/ItemDamageSource.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "engine/routine/Routine.hpp"

namespace engine {
class Transform;
}

class Damageable;
class SciFiBeamScriptCustom;
class SoundManager;
class TeamData;
class WeaponDamageEffectController;

// One beam's numbers.
struct LaserShootData {
    // Per tick.
    float damage = 0.0f;
    // Seconds between ticks.
    float interval = 0.0f;
    engine::Vector3 direction;
    std::vector<DamageEffectSet> damageEffects;
    int weaponLevel = 0;
    // Where the drawn beam starts; it follows this point, the damage does not.
    engine::Ref<engine::Transform> muzzlePointTransform;
};

// Effect templates of a beam; any may be missing.
struct LaserVfxData {
    const engine::ObjectTemplate* startVFX = nullptr;
    const engine::ObjectTemplate* beamVFX = nullptr;
    const engine::ObjectTemplate* impactVFX = nullptr;
};

// Sound clips of a beam, with the roles of the effects of the same names.
struct LaserSfxData {
    const engine::AudioClip* startSFX = nullptr;
    const engine::AudioClip* beamSFX = nullptr;
    const engine::AudioClip* impactSFX = nullptr;
};

// A straight beam from where it was made: every tick it damages each damageable its ray meets
// (nothing shields another), until its scaled lifetime reaches its duration; then it removes its
// drawn beam and itself. Its team and weapon multipliers are the template's.
class LaserWeapon : public engine::Component {
public:
    // The item its hits are booked to; its copies keep it.
    void SetDamageSource(ItemDamageSource source) { _damageSource = std::move(source); }
    // Editor-set. Optional.
    engine::Ref<SciFiBeamScriptCustom> beamVFX;
    // Kept for the editor: the beam has no sensor.
    float projectileSensorRadius = 0.15f;

    void SetTeamData(const ::TeamData* teamData) { _teamData = teamData; }
    const ::TeamData* TeamData() const { return _teamData; }
    void SetWeaponDamageEffectController(WeaponDamageEffectController* controller);

    void Init(float range, float duration, const LaserShootData& shootData,
              const LaserVfxData& vfxData, const LaserSfxData& sfxData, SoundManager* soundManager);
    void StartLaser(engine::Vector3 direction);
    // The ticks; the first runs when it is started.
    engine::Routine ApplyDamageAlongLine(engine::Vector3 direction);
    void ApplyDamage(Damageable& damageable);
    void SpawnImpactEffects(engine::Vector3 position);
    void UpdateVisualsForLaser();

    void OnUpdate() override;

    float Duration() const { return _duration; }
    float ElapsedTime() const { return _elapsedTime; }
    float Range() const { return _range; }
    const LaserShootData& ShootData() const { return _shootData; }

private:
    ItemDamageSource _damageSource;
    // Where the drawn beam starts: the muzzle, or the beam itself once the muzzle is gone.
    engine::Vector3 BeamStart() const;
    void Effect(const engine::ObjectTemplate* vfx, const engine::AudioClip* sfx,
                engine::Vector3 at);

    LaserShootData _shootData;
    LaserVfxData _vfxData;
    LaserSfxData _sfxData;
    const ::TeamData* _teamData = nullptr;
    engine::Ref<WeaponDamageEffectController> _weaponDamageEffectController;
    engine::Ref<SoundManager> _soundManager;
    float _duration = 0.0f;
    float _elapsedTime = 0.0f;
    float _range = 0.0f;
    // Reused by every tick's ray.
    std::vector<engine::RaycastHit> _hits;
};
