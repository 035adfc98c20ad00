#include "combat/MultimodeThrowableAttacker.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "combat/DamageableSensorBase.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/PlayerCombat.hpp"
#include "combat/WeaponDamageEffectController.hpp"
#include "combat/weapons/MultimodeThrowableWeapon.hpp"
#include "combat/weapons/WeaponShot.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/tween/Tween.hpp"

namespace {
constexpr const char* kKind = "MultimodeThrowableAttacker";
}  // namespace

void MultimodeThrowableAttacker::ExecuteAttack() {
    AttackerBase::ExecuteAttack();
    AttackNow(muzzlePoint.Get(), GetTargetDamageables());
}

DamageableList MultimodeThrowableAttacker::GetTargetDamageables() {
    _damageables.clear();
    _picked.clear();
    DamageableSensorBase* source = sensor.Get();
    // A sensor that answers nothing gives no targets.
    const DamageableList* sorted =
        source ? source->GetUpdatedDistances(weapon_shot::MuzzlePosition(*this)) : nullptr;
    if (!sorted) return {};
    _damageables = *sorted;
    if (!PickAmong(&_damageables, _picked)) return {};
    return _picked;
}

void MultimodeThrowableAttacker::AttackNow(engine::Transform* spawnPoint,
                                           const DamageableList& damageables) {
    const engine::Vector3 from = ThrowOrigin(spawnPoint);
    SpawnEffect(from);
    const MultimodeVfxDataProjectile vfx = MainVfx();
    const MultimodeSFXDataProjectile sfx = MainSfx();

    ThrowAmmo(from, damageables, vfx, sfx, 1.0f);
    // The volleys share one copy of the list; each throw copies it again for its own.
    std::shared_ptr<const DamageableList> shared;
    const engine::Ref<engine::Transform> point(spawnPoint);
    // The count is read again at every step, as a card may change it meanwhile.
    for (int i = 1;
         additionalShootCountStat && static_cast<float>(i) < At(additionalShootCountStat) + 1.0f;
         ++i) {
        if (!shared) shared = std::make_shared<const DamageableList>(damageables);
        // Bound to the attacker: a volley due after it is destroyed never comes. The spawn
        // point is read when the volley is thrown.
        engine::Tween::InvokeLater(*this, additionalShootDelay * static_cast<float>(i),
                                   [point, shared, vfx, sfx](MultimodeThrowableAttacker& self) {
                                       self.ThrowAmmo(self.ThrowOrigin(point.Get()), *shared, vfx,
                                                      sfx, self.additionalShootDamageMultiplier);
                                   });
    }
}

void MultimodeThrowableAttacker::ThrowAmmo(engine::Vector3 spawnPoint,
                                           const DamageableList& damageables,
                                           const MultimodeVfxDataProjectile& vfx,
                                           const MultimodeSFXDataProjectile& sfx,
                                           float damageMultiplier) {
    auto* throwable =
        Launch<MultimodeThrowableWeapon>(multimodeProjectilePrefab, spawnPoint, kKind, vfx, sfx);
    if (!throwable) return;

    float damage = CalculateDamage();
    std::vector<DamageEffectSet> effects = normalDamageEffects;
    const float chance = At(criticalPossibilityStat);
    // Drawn for every throw, so the stream does not depend on the chance; a chance of 0 is never.
    const float roll = engine::Random::Value();
    const DamageType* damageType = nullptr;
    if (chance > 0.0f && roll <= chance) {
        damage *= std::max(criticalDamageMultiplier, 1.0f);
        effects.insert(effects.end(), critDamageEffects.begin(), critDamageEffects.end());
        damageType = critDamageType;
    }

    MultimodeShootDataThrowable data;
    FillShot(data, spawnPoint, damage * damageMultiplier);
    data.damageEffects = std::move(effects);
    data.ricochetLeft = At(ricochetStat);

    // The throwable carries the marks of the effects it may deal, while their stats give any.
    AddEffectMarkers(throwable->transform());
    throwable->ShootToTarget(damageables, data, damageType);
}
