#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "combat/DamageEffectType.hpp"
#include "combat/DamageableDistance.hpp"
#include "combat/ItemDamageSource.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/routine/Routine.hpp"

namespace engine {
class Collider;
}

class DamageableSensorBase;
class DamageEffectController;
class DamageElement;
class SoundManager;
class TeamData;
class WeaponDamageEffectController;

// What every multimode shot carries: its hit, its explosion and its sub-projectiles. Each kind
// adds the numbers of its own flight.
struct MultimodeShootData {
    engine::Vector3 fromPos;
    int weaponLevel = 0;
    float damage = 0.0f;
    std::vector<DamageEffectSet> damageEffects;
    float explosionDamage = 0.0f;
    float explosionRange = 0.0f;
    // 0 or less: the explosion is instant; above: seconds of damage over time.
    float explosionDamageDuration = 0.0f;
    std::vector<DamageEffectSet> explosionEffects;
    float subProjectileCount = 0.0f;
    float subProjectileDamage = 0.0f;
    float subProjectileExplosionDamage = 0.0f;
    float subProjectileExplosionRange = 0.0f;
    std::vector<DamageEffectSet> subProjectileDamageEffects;
    std::vector<DamageEffectSet> subProjectileExplosionEffects;
    bool damageOnHitMultiplier = false;
    bool damageExplosionMultiplier = false;
    bool subDamageOnHitMultiplier = false;
    bool subDamageExplosionMultiplier = false;
    bool subTargetClosestEnemies = false;
};

// Effect templates of a projectile; any may be missing.
struct MultimodeVfxDataProjectile {
    const engine::ObjectTemplate* hitVFX = nullptr;
    const engine::ObjectTemplate* explosionVFX = nullptr;
    const engine::ObjectTemplate* explosionVFXTimed = nullptr;
    const engine::ObjectTemplate* explosionVFXPerEnemy = nullptr;
    const engine::ObjectTemplate* destroyVFX = nullptr;
    const engine::ObjectTemplate* subHitVFX = nullptr;
    const engine::ObjectTemplate* subExplosionVFX = nullptr;
    const engine::ObjectTemplate* subDestroyVFX = nullptr;

    // The set a sub-projectile flies with: the sub effects in the main roles.
    MultimodeVfxDataProjectile SubSet() const {
        MultimodeVfxDataProjectile sub;
        sub.hitVFX = subHitVFX;
        sub.explosionVFX = subExplosionVFX;
        sub.destroyVFX = subDestroyVFX;
        return sub;
    }
};

// Sound clips of a projectile, with the roles of the effects of the same names.
struct MultimodeSFXDataProjectile {
    const engine::AudioClip* hitSFX = nullptr;
    const engine::AudioClip* explosionSFX = nullptr;
    const engine::AudioClip* explosionSFXTimed = nullptr;
    const engine::AudioClip* destroySFX = nullptr;
    const engine::AudioClip* subHitSFX = nullptr;
    const engine::AudioClip* subExplosionSFX = nullptr;
    const engine::AudioClip* subDestroySFX = nullptr;

    // The set a sub-projectile flies with: the sub sounds in the main roles.
    MultimodeSFXDataProjectile SubSet() const {
        MultimodeSFXDataProjectile sub;
        sub.hitSFX = subHitSFX;
        sub.explosionSFX = subExplosionSFX;
        sub.destroySFX = subDestroySFX;
        return sub;
    }
};

// World-space headings of a spread of sub-projectiles.
struct DirectionSets {
    std::vector<engine::Vector3> directions;
};

// What the multimode weapons share: their setup, the explosion at a hit (instant or over time)
// and the choice of where their sub-projectiles go. The kinds differ in how they fly.
class MultimodeWeaponBase : public engine::Component {
public:
    // Editor-set.
    float projectileSensorRadius = 0.15f;
    float areaDamageOverTimeScanInterval = 0.1f;
    // Entry k is used when k + 1 sub-projectiles go along directions.
    std::vector<DirectionSets> subProjectileDirections;

    void Inject(engine::Resolver& resolver) override;

    void Init(float speed, const ::TeamData* teamData,
              std::vector<const engine::ObjectTemplate*> subProjectiles,
              const MultimodeVfxDataProjectile& vfx, const MultimodeSFXDataProjectile& sfx,
              const DamageElement* damageElement,
              WeaponDamageEffectController* weaponDamageEffectController,
              DamageableSensorBase* sensor);
    // The item its hits and explosions are booked to; copies and sub-projectiles keep it.
    void SetDamageSource(ItemDamageSource source) { _damageSource = std::move(source); }
    float GetDamageMultiplier(const Damageable& target) const;
    float ProjectileSpeed() const { return _projectileSpeed; }
    const MultimodeVfxDataProjectile& VfxSet() const { return _vfxSet; }
    const MultimodeSFXDataProjectile& SfxSet() const { return _sfxSet; }

    // Rolls each entry in order against its chance at `weaponLevel` and applies the winners.
    static void RollEffects(const std::vector<DamageEffectSet>& effects, int weaponLevel,
                            DamageEffectController& target, engine::Vector3 from,
                            const ::TeamData* teamData);

protected:
    // The explosion buffer's size: at most this many colliders count per overlap.
    static constexpr int kExplosionBuffer = 50;

    // With `endsWithExplosion` the weapon goes a frame after its explosion, so it has one at a
    // time and their victims share one list. Otherwise it flies on: each explosion over time
    // keeps its own list and leaves its effects to the weapon's end.
    explicit MultimodeWeaponBase(bool endsWithExplosion) : _endsWithExplosion(endsWithExplosion) {}
    // The W on a copy of this weapon (or an object made from a template), made active and set
    // up as this one is, with the given effects (and what else W's Init takes); null (logged,
    // and the object gone) when it carries none.
    template <class W, class... More>
    W* SetUpCopy(engine::SceneObject* object, std::string_view made, std::string_view kind,
                 const MultimodeVfxDataProjectile& vfx, const MultimodeSFXDataProjectile& sfx,
                 More... more) {
        if (!object) return nullptr;
        auto* weapon = object->GetComponent<W>();
        if (!weapon) {
            engine::Log::Warning("The " + std::string(made) + " '" + object->name() + "' of a " +
                                 std::string(kind) + " carries no " + std::string(kind) + ".");
            engine::Destroy(object);
            return nullptr;
        }
        object->SetActive(true);
        weapon->Init(_projectileSpeed, _teamData, _subProjectilePrefabs, vfx, sfx, _damageElement,
                     _weaponDamageEffectController.Get(), _sensor.Get(), more...);
        weapon->SetDamageSource(_damageSource);
        return weapon;
    }

    void Effect(const engine::ObjectTemplate* vfx, const engine::AudioClip* sfx);
    void RollOn(const std::vector<DamageEffectSet>& effects, int weaponLevel, Damageable& victim);
    // The explosion of a hit: the struck target takes no blast damage, and `perVictimVFX` is
    // made on every victim. Bound to the weapon: once it is destroyed the explosion stops too.
    engine::Routine Explode(MultimodeShootData shootData, engine::Ref<Damageable> target,
                            const engine::ObjectTemplate* perVictimVFX);
    // Goes with the weapon: the effect objects of its explosions over time still running.
    void EndLastingEffects();

    // Whether a hit releases sub-projectiles at all.
    bool ReleasesSubs(const MultimodeShootData& shootData) const {
        return shootData.subProjectileCount > 0.0f && !_subProjectilePrefabs.empty();
    }
    // The shot of a sub-projectile released at `here`: the sub numbers in the main roles.
    static void FillSubShot(const MultimodeShootData& shootData, engine::Vector3 here,
                            MultimodeShootData& sub);
    // Sends the sub-projectiles of a hit at `here`: at the nearest sensed damageables (not
    // `ignore`), atTarget(i, target) for each, or along the direction set of their count,
    // along(j, direction) for each.
    template <class AtTarget, class Along>
    void ReleaseSubs(const MultimodeShootData& shootData, engine::Vector3 here,
                     const Damageable* ignore, AtTarget atTarget, Along along) {
        if (shootData.subTargetClosestEnemies) {
            GatherNearest(here, ignore);
            for (std::size_t i = 0;
                 static_cast<float>(i) < shootData.subProjectileCount && i < _candidates.size();
                 ++i)
                atTarget(i, _candidates[i].damageable);
            _candidates.clear();
            return;
        }
        if (const DirectionSets* set = DirectionSetFor(shootData.subProjectileCount))
            for (std::size_t j = 0; j < set->directions.size(); ++j) along(j, set->directions[j]);
    }
    // The template of sub-projectile i, taken in turn.
    const engine::ObjectTemplate* SubTemplate(std::size_t i) const {
        return _subProjectilePrefabs[i % _subProjectilePrefabs.size()];
    }

    engine::Ref<SoundManager> _soundManager;
    MultimodeVfxDataProjectile _vfxSet;
    MultimodeSFXDataProjectile _sfxSet;
    std::vector<const engine::ObjectTemplate*> _subProjectilePrefabs;
    float _projectileSpeed = 10.0f;
    const ::TeamData* _teamData = nullptr;
    const DamageElement* _damageElement = nullptr;
    engine::Ref<WeaponDamageEffectController> _weaponDamageEffectController;
    ItemDamageSource _damageSource;
    engine::Ref<DamageableSensorBase> _sensor;

private:
    void GatherNearest(engine::Vector3 here, const Damageable* ignore);
    // The set for `count` sub-projectiles; null when the count is no whole number or has none.
    const DirectionSets* DirectionSetFor(float count) const;
    engine::Ref<engine::SceneObject> ExplosionEffect(const engine::ObjectTemplate* vfx,
                                                     engine::Vector3 at, float range) const;
    void Play(const engine::AudioClip* sfx, engine::Vector3 at);
    void BlastOnce(const MultimodeShootData& shootData, engine::Vector3 here,
                   const engine::Ref<Damageable>& spared, const engine::ObjectTemplate* perVictim);
    void BlastTick(const MultimodeShootData& shootData, float tickDamage, DamageableList& affected,
                   const engine::ObjectTemplate* perVictim);
    float ExplosionMultiplier(const MultimodeShootData& shootData, const Damageable& victim) const {
        return shootData.damageExplosionMultiplier ? GetDamageMultiplier(victim) : 1.0f;
    }

    bool _endsWithExplosion;
    std::vector<engine::Ref<engine::SceneObject>> _lastingEffects;
    // Reused by the explosions' overlaps (they run one at a time within a frame), by the list
    // of victims already rolled, and by the nearest-first sub-projectile targets.
    std::array<engine::Collider*, kExplosionBuffer> _overlaps{};
    DamageableList _affected;
    std::vector<DamageableDistance> _candidates;
};
