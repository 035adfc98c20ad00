/*
 * Zaps several targets at once and delivers the damage later. OnUpdate starts an attack when its
 * time has come and someone is in range. ExecuteAttack then picks the targets, and ZapTargets sets
 * the aim and calls ZapTarget for each. That shows the effects and starts a separate delay routine
 * per target, so each zap checks its own target again when it lands.
 */
#include "combat/weapons/ElectricZapAttacker.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "combat/Damageable.hpp"
#include "combat/DamageableSensorBase.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemDamageSource.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/weapons/WeaponShot.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/stats/Stat.hpp"

namespace {
constexpr float kTinyDistance = 0.00001f;
}  // namespace

void ElectricZapAttacker::Inject(engine::Resolver& resolver) {
    ItemWeaponAttacker::Inject(resolver);
    _soundManager = resolver.Resolve<SoundManager>();
}

void ElectricZapAttacker::OnUpdate() {
    AttackerBase::OnUpdate();
    // The time is tested first, so the sensor is searched only when an attack is due.
    if (IsAttackTime() && CanAttack()) Attack();
}

engine::Vector3 ElectricZapAttacker::Muzzle() const {
    return weapon_shot::MuzzlePosition(*this);
}

bool ElectricZapAttacker::CanAttack() {
    return weapon_shot::AnyInRange(sensor.Get(), At(rangeStat), &weapon_shot::MuzzleOrSelf(*this));
}

const DamageableList& ElectricZapAttacker::GetTargetDamageables() {
    _targets.clear();
    DamageableSensorBase* source = sensor.Get();
    if (!source) return _targets;
    // A negative stat is raised to 0, as a negative float cannot be converted to an unsigned
    // count. 2.9 gives 2.
    const auto count = static_cast<std::size_t>(std::max(0.0f, std::trunc(At(zapCountStat))));
    const float range = At(rangeStat);
    const float sqRange = range * range;
    for (const DamageableDistance& entry :
         source->GetDamageablesWithDistances(&weapon_shot::MuzzleOrSelf(*this))) {
        // Squares are compared, which spares a root per entry. A damageable exactly at the range
        // is left out.
        if (!entry.damageable || !(entry.sqDistance < sqRange)) continue;
        _targets.push_back(entry.damageable);
        // Tested after the addition, so a count of 0 still zaps one.
        if (_targets.size() >= count) break;
    }
    return _targets;
}

void ElectricZapAttacker::ExecuteAttack() {
    AttackerBase::ExecuteAttack();
    const DamageableList& targets = GetTargetDamageables();
    if (targets.empty()) return;
    ZapTargets(targets);
}

void ElectricZapAttacker::ZapTargets(const DamageableList& targets) {
    const engine::Vector3 from = Muzzle();
    // ExecuteAttack passes the attacker's own _targets, so nothing in this loop may call
    // GetTargetDamageables, which would clear the list being walked.
    for (const engine::Ref<Damageable>& entry : targets) {
        Damageable* target = entry.Get();
        if (!target) continue;
        const engine::Vector3 to = target->transform().position() - from;
        const float distance = to.Magnitude();
        const engine::Vector3 direction =
            distance > kTinyDistance ? to / distance : engine::Vector3::zero();
        // Each live target overwrites the heading, so the last one's stays. A target right at the
        // muzzle leaves it zero.
        _attackDirection = RotateVector(direction, kAimTurnDegrees);
        ZapTarget(*target);
    }
}

void ElectricZapAttacker::ZapTarget(Damageable& target) {
    const engine::Vector3 at = target.transform().position();
    const engine::Vector3 above = at + engine::Vector3::up() * kEffectHeight;
    if (zapOnStart)
        if (engine::SceneObject* start =
                engine::Spawn(*zapOnStart, Muzzle(), engine::Quaternion::Identity()))
            engine::Destroy(start, zapDelay);
    if (zapVFXPrefab) engine::Spawn(*zapVFXPrefab, above, engine::Quaternion::Identity());
    if (zapVFXOnImpactPrefab)
        engine::Spawn(*zapVFXOnImpactPrefab, above, engine::Quaternion::Identity());
    if (zapSfx)
        if (SoundManager* sound = _soundManager.Get()) sound->Play(zapSfx, at, 1.0f, 1.0f);
    // The routine gets a Ref and not the reference, because the target may be gone before the
    // delay is over.
    engine::StartRoutine(*this, ApplyDamageAfterDelay(engine::Ref<Damageable>(target)));
}

engine::Routine ElectricZapAttacker::ApplyDamageAfterDelay(engine::Ref<Damageable> target) {
    co_await engine::WaitForSeconds(zapDelay);
    // Both checks belong after the wait: the target may have gone or become undamageable
    // meanwhile, and the zap then deals nothing although its effects were shown.
    Damageable* victim = target.Get();
    if (!victim || !victim->CanBeDamaged()) co_return;
    // Read at delivery, so a card taken meanwhile counts.
    ItemDamageSource::For(_itemAttackerDataHolder.Get())
        .Hit(*victim, CalculateDamage(), nullptr, teamData, nullptr, engine::Vector3::zero(),
             false);
}

// Turns the x and z parts and leaves the height alone. At 90 degrees (1, 0, 0) becomes (0, 0, 1),
// so a positive angle turns x towards z.
engine::Vector3 ElectricZapAttacker::RotateVector(engine::Vector3 refDir, float angleInDegrees) {
    const float radians = angleInDegrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {refDir.x * c - refDir.z * s, refDir.y, refDir.x * s + refDir.z * c};
}
