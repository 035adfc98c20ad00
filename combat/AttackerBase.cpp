#include "combat/AttackerBase.hpp"

#include <algorithm>
#include <cmath>

#include "combat/DamageableSensorBase.hpp"
#include "combat/StatModifierBase.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

namespace {

// Scaled seconds a due time may be missed by, for frame times that do not add up exactly.
constexpr double kDueSlack = 1e-6;

// Executes the attack once the game clock reaches `due`. A delayed call made during a frame's
// updates is stepped with that whole frame's time, so it can wake a frame early; it then waits
// for the rest. The call is bound to the attacker, so it never runs once the attacker is
// destroyed (a disabled or deactivated attacker still executes); that is also why the plain
// pointer may be kept.
void ExecuteWhenDue(AttackerBase& attacker, double due, float delay) {
    engine::Tween::DelayedCall(delay,
                               [self = &attacker, due] {
                                   const double left = due - engine::Time::timePrecise();
                                   if (left > kDueSlack)
                                       ExecuteWhenDue(*self, due, static_cast<float>(left));
                                   else
                                       self->ExecuteAttack();
                               })
        .SetOwner(attacker)
        .SetTarget(&attacker);
}

}  // namespace

void AttackerBase::SetMuzzlePoint(engine::Transform* point) {
    muzzlePoint = point;
}

float AttackerBase::NormalizedProgress() const {
    const float cooldown = CycleCooldown();
    if (cooldown <= 0.0f) return 1.0f;
    return std::clamp(_timeTillLastAttack / cooldown, 0.0f, 1.0f);
}

float AttackerBase::GetCooldown() const {
    const StatModifierBase* modifier = cooldownStat.Get();
    return modifier ? modifier->GetModifiedValue() : 0.0f;
}

// A random phase, so attackers of one kind do not fire in step.
void AttackerBase::OnStart() {
    const float cooldown = CycleCooldown();
    _timeTillLastAttack = 0.0f;
    if (cooldown > 0.0f && std::isfinite(cooldown)) {
        // The draw includes its upper end; the cooldown itself is the same phase as 0.
        const float phase = engine::Random::Range(0.0f, cooldown);
        _timeTillLastAttack = phase < cooldown ? phase : 0.0f;
    }
}

void AttackerBase::OnValidate() {
    const float cooldown = CycleCooldown();
    // Without a cooldown there is no finite rate to show; the editor value stays.
    if (cooldown <= 0.0f || !std::isfinite(cooldown)) return;
    const float rate = 1.0f / cooldown;
    if (rate != attackRate) attackRate = rate;
}

void AttackerBase::OnUpdate() {
    _timeTillLastAttack += engine::Time::deltaTime();
    if (_timeTillLastAttack >= CycleCooldown()) {
        _isReadyToAttack = true;
        _timeTillLastAttack = 0.0f;
    }
}

void AttackerBase::Attack() {
    OnAttackReady.Raise();
    _isReadyToAttack = false;
    const float delay = attackDelay > 0.0f ? attackDelay : 0.0f;
    ExecuteWhenDue(*this, engine::Time::timePrecise() + delay, delay);
}

void AttackerBase::ExecuteAttack() {
    OnAttacked.Raise();
}

engine::Vector3 AttackerBase::GetAttackDirection() const {
    return transform().forward();
}

void AttackerBase::SetSensor(DamageableSensorBase* newSensor) {
    sensor = newSensor;
}

float AttackerBase::CycleCooldown() const {
    const float cooldown = GetCooldown();
    return cooldown > 0.0f ? cooldown : 0.0f;
}
