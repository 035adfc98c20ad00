#pragma once

#include <vector>

#include "combat/DamageEffectType.hpp"
#include "combat/weapons/ItemWeaponAttacker.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Vector3.hpp"

class SoundManager;
class Stat;
struct TornadoSfxData;
struct TornadoShootData;
struct TornadoVfxData;

// The item weapon that releases a tornado at its muzzle whenever it is ready and something is
// in range; the tornado then finds its own way. No picker, no critical hit. The range is also
// the tornado's search range. Stats are read at the item's level; an absent stat gives 0.
class TornadoAttacker : public ItemWeaponAttacker {
public:
    // Editor-set. The tornado's template (it carries a TornadoWeapon).
    const engine::ObjectTemplate* tornadoPrefab = nullptr;
    // Seconds a tornado lives.
    float tornadoDuration = 10.0f;
    float damageInterval = 0.5f;
    std::vector<DamageEffectSet> normalDamageEffects;
    const engine::AudioClip* tornadoCLip = nullptr;
    const engine::ObjectTemplate* tornadoSpawnVFX = nullptr;
    const engine::ObjectTemplate* tornadoImpactVFX = nullptr;

    void Inject(engine::Resolver& resolver) override;
    void OnUpdate() override;
    void ExecuteAttack() override;
    engine::Vector3 GetAttackDirection() const override;

    // A damageable of the sensor strictly within range of the muzzle.
    bool CanAttack();
    TornadoShootData CreateTornadoShootData() const;
    TornadoVfxData CreateVfxData() const;
    TornadoSfxData CreateSfxData() const;
    std::vector<DamageEffectSet> GetDamageEffects() const;
    bool GetCritStatus() const { return false; }

private:
    engine::Ref<SoundManager> _soundManager;
};
