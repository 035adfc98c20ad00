/*
 * Releases tornadoes for an item weapon. Each frame the attacker asks whether the attack is due
 * and whether a target is in range; an attack then spawns the tornado at the muzzle, copies the
 * numbers, effects and sound into it, books it to the item and starts it. After that the tornado
 * runs on its own copy.
 */
#include "combat/weapons/TornadoAttacker.hpp"

#include "combat/DamageableSensorBase.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemDamageSource.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/weapons/TornadoWeapon.hpp"
#include "combat/weapons/WeaponShot.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/stats/Stat.hpp"

namespace {
constexpr const char* kKind = "TornadoAttacker";
}  // namespace

void TornadoAttacker::Inject(engine::Resolver& resolver) {
    _soundManager = resolver.Resolve<SoundManager>();
    ItemWeaponAttacker::Inject(resolver);
}

void TornadoAttacker::OnUpdate() {
    AttackerBase::OnUpdate();
    // The sensor's targets are walked only once the attack is due, since the cheaper test comes
    // first.
    if (IsAttackTime() && CanAttack()) Attack();
}

bool TornadoAttacker::CanAttack() {
    // With no range stat the range is 0, and as the test is strict nothing passes it, so the
    // weapon holds its fire.
    return weapon_shot::AnyInRange(sensor.Get(), At(rangeStat), &weapon_shot::MuzzleOrSelf(*this));
}

void TornadoAttacker::ExecuteAttack() {
    AttackerBase::ExecuteAttack();
    const engine::Vector3 at = weapon_shot::MuzzlePosition(*this);
    if (tornadoSpawnVFX) engine::Spawn(*tornadoSpawnVFX, at, engine::Quaternion::Identity());
    auto* tornado = weapon_shot::SpawnBullet<TornadoWeapon>(tornadoPrefab, at, kKind, *this);
    if (!tornado) return;
    tornado->sceneObject().SetActive(true);
    tornado->Init(At(rangeStat), tornadoDuration, CreateTornadoShootData(), CreateVfxData(),
                  CreateSfxData(), _soundManager.Get(), this);
    // This has to come before StartTornado, whose first damage tick runs at once and books its
    // hits to this source.
    tornado->SetDamageSource(ItemDamageSource::For(_itemAttackerDataHolder.Get()));
    tornado->StartTornado();
}

engine::Vector3 TornadoAttacker::GetAttackDirection() const {
    return -transform().forward();
}

TornadoShootData TornadoAttacker::CreateTornadoShootData() const {
    TornadoShootData data;
    // Worked out once at release, so a stat that changes later does not reach a tornado already
    // out.
    data.damage = CalculateDamage();
    data.interval = damageInterval;
    data.damageEffects = GetDamageEffects();
    data.weaponLevel = ItemLevel();
    return data;
}

// The tornado's own template is its effect: a copy that stays inactive.
TornadoVfxData TornadoAttacker::CreateVfxData() const {
    return {tornadoPrefab, tornadoImpactVFX};
}

TornadoSfxData TornadoAttacker::CreateSfxData() const {
    return {tornadoCLip};
}

std::vector<DamageEffectSet> TornadoAttacker::GetDamageEffects() const {
    return normalDamageEffects;
}
