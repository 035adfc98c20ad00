#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "combat/DamageEffectType.hpp"
#include "combat/ItemDamageSource.hpp"
#include "combat/weapons/ItemWeaponAttacker.hpp"
#include "combat/weapons/MultimodeWeaponBase.hpp"
#include "combat/weapons/WeaponShot.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {
class Transform;
}

class DamageElement;
class DamageType;
class Stat;
class WeaponDamageEffectController;

// The editor values and the shared steps of the multimode item weapons (projectiles,
// throwables, boomerangs): the range test, the effect and sound sets of a shot, the stats every
// shot carries and the marks of the effects it may deal. Stats are read at the item's level.
class MultimodeAttackerBase : public ItemWeaponAttacker {
public:
    // Editor-set.
    float projectileSpeed = 60.0f;
    // Used as max(value, 1).
    float criticalDamageMultiplier = 5.0f;
    const DamageType* critDamageType = nullptr;
    const DamageElement* damageElementType = nullptr;
    // Made at the spawn point once per attack.
    const engine::ObjectTemplate* projectileSpawnVFX = nullptr;
    const engine::ObjectTemplate* projectileHitVFX = nullptr;
    const engine::ObjectTemplate* projectileDestroyVFX = nullptr;
    const engine::AudioClip* projectileHitSFX = nullptr;
    const engine::AudioClip* projectileDestroySFX = nullptr;
    const Stat* criticalPossibilityStat = nullptr;
    std::vector<DamageEffectSet> normalDamageEffects;
    // Added to the normal ones for critical shots.
    std::vector<DamageEffectSet> critDamageEffects;
    // Kept for the editor; not read.
    bool animateHand = true;
    const engine::ObjectTemplate* projectileExplosionVFX = nullptr;
    const engine::ObjectTemplate* projectileExplosionVFXTimed = nullptr;
    const engine::AudioClip* projectileExplosionSFX = nullptr;
    const engine::AudioClip* projectileExplosionSFXTimed = nullptr;
    float additionalShootDelay = 0.25f;
    float additionalShootDamageMultiplier = 0.5f;
    // Extra volleys per attack; none without.
    const Stat* additionalShootCountStat = nullptr;
    // The optional stats below count as 0 without.
    const Stat* explosionOnHitDamageStat = nullptr;
    const Stat* explosionOnHitRangeStat = nullptr;
    const Stat* explosionOnHitDurartionStat = nullptr;
    std::vector<DamageEffectSet> explosionDamageEffects;
    // Taken from the attacker's own object when empty at start.
    engine::Ref<WeaponDamageEffectController> weaponDamageEffectController;
    bool weaponDamageOnHitMultiplier = false;
    bool weaponDamageExplosionMultiplier = false;

    // Used in turn.
    std::vector<const engine::ObjectTemplate*> multimodeSubProjectilePrefabs;
    const engine::ObjectTemplate* subProjectileHitVFX = nullptr;
    const engine::ObjectTemplate* subProjectileExplosionVFX = nullptr;
    const engine::ObjectTemplate* subProjectileDestroyVFX = nullptr;
    const engine::AudioClip* subProjectileHitSFX = nullptr;
    const engine::AudioClip* subProjectileExplosionSFX = nullptr;
    const engine::AudioClip* subProjectileDestroySFX = nullptr;
    bool subProjectileTargetClosestEnemies = false;
    const Stat* subProjectileOnHitCountStat = nullptr;
    const Stat* subProjectileOnHitDamageStat = nullptr;
    const Stat* subProjectileExplosionOnHitDamageStat = nullptr;
    const Stat* subProjectileExplosionOnHitRangeStat = nullptr;
    std::vector<DamageEffectSet> subProjectileDamageEffects;
    std::vector<DamageEffectSet> subProjectileExplosionEffects;
    bool weaponSubDamageOnHitMultiplier = false;
    bool weaponSubDamageExplosionMultiplier = false;

    void OnStart() override;
    void OnUpdate() override;

    // Gathers the sensed targets strictly inside the range (measured from RangeOrigin) into the
    // candidates; true when there are any.
    bool CanAttack();

    // Runs call(self) once the game clock reaches `due`. A call made during a frame's updates is
    // stepped with that whole frame's time and can wake a frame early; it then waits for the
    // rest. Bound to the attacker: once it is destroyed the call never comes, and with
    // `skipDoomed` not in the rest of the frame in which it was destroyed either.
    template <class Self, class F>
    static void CallWhenDue(Self& self, double due, float delay, bool skipDoomed, F call) {
        engine::Tween::InvokeLater(self, delay, [due, skipDoomed, call](Self& owner) mutable {
            if (skipDoomed && owner.sceneObject().IsPendingDestroy()) return;
            const double left = due - engine::Time::timePrecise();
            if (left > kDueSlack)
                CallWhenDue(owner, due, static_cast<float>(left), skipDoomed, std::move(call));
            else
                call(owner);
        });
    }

protected:
    // Where the range is measured from; null is the sensor itself.
    virtual const engine::Transform* RangeOrigin() const { return nullptr; }

    // Where a throw from `spawnPoint` leaves: there, or the muzzle when it is missing or gone.
    engine::Vector3 ThrowOrigin(const engine::Transform* spawnPoint) const;
    // The attack's spawn effect, made once at `at`.
    void SpawnEffect(engine::Vector3 at) const;
    // The effects and sounds of a main shot and of its sub-projectiles.
    MultimodeVfxDataProjectile MainVfx() const;
    MultimodeSFXDataProjectile MainSfx() const;
    // The numbers every shot carries: where it leaves, its damage, its explosion and its
    // sub-projectiles. Its damage effects and its own flight are the kind's.
    void FillShot(MultimodeShootData& data, engine::Vector3 from, float damage) const;
    // The weapon visuals of the status effects the shot can give, carried along on `carrier`.
    void AddEffectMarkers(engine::Transform& carrier) const;
    // A thrown weapon of kind W made from the template at `at`, active and set up to fly; null
    // (logged) without one.
    template <class W>
    W* Launch(const engine::ObjectTemplate* prefab, engine::Vector3 at, std::string_view kind,
              const MultimodeVfxDataProjectile& vfx, const MultimodeSFXDataProjectile& sfx) {
        auto* weapon = weapon_shot::SpawnBullet<W>(prefab, at, kind, *this);
        if (!weapon) return nullptr;
        weapon->sceneObject().SetActive(true);
        weapon->Init(projectileSpeed, teamData, multimodeSubProjectilePrefabs, vfx, sfx,
                     damageElementType, weaponDamageEffectController.Get(), sensor.Get());
        weapon->SetDamageSource(ItemDamageSource::For(_itemAttackerDataHolder.Get()));
        return weapon;
    }

private:
    // Scaled seconds a due time may be missed by, for frame times that do not add up exactly.
    static constexpr double kDueSlack = 1e-6;
};
