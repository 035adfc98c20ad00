/*
 * Turns one attack into a throw at once and a series of delayed ones. Attack picks targets into a
 * buffer of its own and hands them to AttackNow, which throws and schedules the rest. Each throw
 * ends in ShootBoomerang, which launches a boomerang, fills its shot data and sends it off.
 * Effects and sounds are chosen once per attack, while the stats are read again at each throw.
 */
#include "combat/weapons/BoomerangAttacker.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/PlayerCombat.hpp"
#include "combat/WeaponDamageEffectController.hpp"
#include "combat/weapons/BoomerangWeapon.hpp"
#include "combat/weapons/WeaponShot.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"

namespace {
constexpr const char* kKind = "BoomerangAttacker";
}  // namespace

void BoomerangAttacker::Attack() {
    AttackerBase::Attack();
    _picked.clear();
    PickAmong(&_damageables, _picked);
    AttackNow(muzzlePoint.Get(), _picked);
}

void BoomerangAttacker::AttackNow(engine::Transform* spawnPoint,
                                  const DamageableList& damageables) {
    const engine::Vector3 from = ThrowOrigin(spawnPoint);
    SpawnEffect(from);
    const MultimodeVfxDataProjectile vfx = MainVfx();
    const MultimodeSFXDataProjectile sfx = MainSfx();

    // The added 1 stands for the throw made at once. A stat of 2 gives a count of 3, so the loop
    // below runs for i = 1 and 2 and makes two extra throws.
    const float count = additionalShootCountStat ? At(additionalShootCountStat) + 1.0f : 1.0f;
    ShootBoomerang(from, damageables, vfx, sfx, 1.0f);
    // The extra throws share one copy of the list.
    std::shared_ptr<const DamageableList> shared;
    const double now = engine::Time::timePrecise();
    for (int i = 1; static_cast<float>(i) < count; ++i) {
        // Attack passes _picked, which its next call clears, so a late throw needs a list that
        // outlives this call. Without extra throws no copy is made.
        if (!shared) shared = std::make_shared<const DamageableList>(damageables);
        // Every delay counts from the same moment, so with a spacing of 0.2 the extras are due 0.2
        // and 0.4 seconds after the first throw.
        const float delay = additionalShootDelay * static_cast<float>(i);
        // The spawn point is read when the throw happens.
        CallWhenDue(*this, now + delay, delay, false,
                    [extra = ExtraThrow{engine::Ref<engine::Transform>(spawnPoint), shared, vfx,
                                        sfx}](BoomerangAttacker& self) {
                        self.ShootBoomerang(self.ThrowOrigin(extra.spawnPoint.Get()),
                                            *extra.damageables, extra.vfx, extra.sfx,
                                            self.additionalShootDamageMultiplier);
                    });
    }
}

void BoomerangAttacker::ShootBoomerang(engine::Vector3 spawnPoint,
                                       const DamageableList& damageables,
                                       const MultimodeVfxDataProjectile& vfx,
                                       const MultimodeSFXDataProjectile& sfx,
                                       float damageMultiplier) {
    auto* boomerang =
        Launch<BoomerangWeapon>(multimodeProjectilePrefab, spawnPoint, kKind, vfx, sfx);
    if (!boomerang) return;

    MultimodeShootDataBoomerang data;
    FillShot(data, spawnPoint, CalculateDamage() * damageMultiplier);
    data.range = At(rangeStat);
    data.critPossibility = At(criticalPossibilityStat);
    // Raised to at least 1, so a critical hit never deals less than a normal one.
    data.critMultiplier = std::max(criticalDamageMultiplier, 1.0f);
    data.damageEffects = normalDamageEffects;
    data.critDamageEffects = critDamageEffects;
    data.bounceLeft = At(bounceBackStat);

    // The boomerang carries the marks of the effects it may deal, while their stats give any.
    AddEffectMarkers(boomerang->transform());
    boomerang->ShootToTarget(damageables, data, critDamageType);
}
