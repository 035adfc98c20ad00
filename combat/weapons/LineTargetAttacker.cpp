#include "combat/weapons/LineTargetAttacker.hpp"

#include <memory>
#include <utility>

#include "combat/DamageableSensorBase.hpp"
#include "combat/weapons/BulletFlight.hpp"
#include "combat/weapons/PiercingBullet.hpp"
#include "combat/weapons/RicochetBullet.hpp"
#include "combat/weapons/WeaponShot.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/stats/Stat.hpp"

namespace {

// Seconds between two shots of a burst.
constexpr float kShotInterval = 0.1f;
// Real seconds a due time may be missed by, for frame times that do not add up exactly.
constexpr double kDueSlack = 1e-6;

float ValueOf(const Stat* stat) {
    return stat ? stat->CurrentValue() : 0.0f;
}

}  // namespace

void LineTargetAttacker::OnUpdate() {
    AttackerBase::OnUpdate();
    if (IsAttackTime()) Attack();
}

void LineTargetAttacker::Attack() {
    AttackerBase::Attack();
    const int shots = bullet_flight::Count(ValueOf(shotCountStat));
    const double now = engine::Time::unscaledTimePrecise();
    for (int i = 0; i < shots; ++i) {
        const float delay = static_cast<float>(i) * kShotInterval;
        ShootWhenDue(now + delay, delay);
    }
}

// A delayed call made during a frame's updates is stepped with that whole frame's time and may
// wake a frame early; it then waits for the rest. Bound to the attacker, it never runs once the
// attacker is destroyed.
void LineTargetAttacker::ShootWhenDue(double due, float delay) {
    engine::Tween::InvokeLater(
        *this, delay,
        [due](LineTargetAttacker& self) {
            const double left = due - engine::Time::unscaledTimePrecise();
            if (left > kDueSlack)
                self.ShootWhenDue(due, static_cast<float>(left));
            else
                self.AttackTarget();
        },
        true);
}

void LineTargetAttacker::AttackTarget() {
    DamageableSensorBase* own = sensor.Get();
    if (!own || own->GetDamageables().empty()) return;
    const engine::Vector3 muzzle = weapon_shot::MuzzlePosition(*this);
    RicochetBullet* bullet =
        weapon_shot::SpawnBullet<RicochetBullet>(bulletPrefab, muzzle, "LineTargetAttacker", *this);
    if (!bullet) return;
    bullet->Init(bulletSpeed, teamData);
    // The burst's bullets each fly down their own copy; what they strike leaves the sensor
    // through its own removal, so its records stay whole.
    auto targets = std::make_shared<DamageableList>(own->GetDamageables());
    bullet->Shoot(
        std::move(targets), muzzle, ValueOf(damageStat), ValueOf(ricochetStat),
        [self = engine::Ref<LineTargetAttacker>(this)](engine::Vector3 at) {
            if (LineTargetAttacker* attacker = self.Get()) attacker->AttackTargetPiercing(at);
        },
        own);
}

void LineTargetAttacker::AttackTargetPiercing(engine::Vector3 fromPos) {
    const int pierce = bullet_flight::Count(ValueOf(pierceStat));
    DamageableSensorBase* own = sensor.Get();
    if (pierce == 0 || !own || own->GetDamageables().empty()) return;
    PiercingBullet* bullet = weapon_shot::SpawnBullet<PiercingBullet>(piercingBulletPrefab, fromPos,
                                                                      "LineTargetAttacker", *this);
    if (!bullet) return;
    bullet->Init(bulletSpeed, teamData);
    bullet->Shoot(own->GetDamageables(), fromPos, ValueOf(damageStat), static_cast<float>(pierce));
}
