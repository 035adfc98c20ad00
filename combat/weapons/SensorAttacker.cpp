#include "combat/weapons/SensorAttacker.hpp"

#include <algorithm>

#include "combat/Damageable.hpp"
#include "combat/DamageableSensorBase.hpp"
#include "engine/core/Time.hpp"
#include "framework/stats/Stat.hpp"

namespace {

// Seconds a due hit may be missed by: frame times in float do not add up to a whole second
// exactly (120 steps of 1/120 fall short), and a hit should not slip to the next frame for it.
constexpr float kDueSlack = 1e-5f;
// Contacts one pass of a sent object meets in a crowd, at most, before its buffers grow.
constexpr std::size_t kContactsReserved = 32;

}  // namespace

void SensorAttacker::OnCreate() {
    engine::Component::OnCreate();
    _damageableSensor = GetComponent<DamageableSensorBase>();
    // A sent object is made for one pass: its buffers are sized while it is made, so the
    // contacts of its pass do not grow them.
    _damageableLastAttacked.reserve(kContactsReserved);
    _toAttack.reserve(kContactsReserved);
    _available.reserve(kContactsReserved);
}

void SensorAttacker::OnUpdate() {
    DamageableSensorBase* sensor = _damageableSensor.Get();
    _toAttack.clear();
    if (!sensor) return;
    const DamageableList& available = sensor->GetDamageables();

    _available.clear();
    for (const engine::Ref<Damageable>& entry : available)
        if (const Damageable* damageable = entry.Get())
            _available.push_back(damageable->InstanceId());
    std::sort(_available.begin(), _available.end());
    // Contact over: the timer and its subscription go.
    std::erase_if(_damageableLastAttacked, [this](const Timer& timer) {
        return !std::binary_search(_available.begin(), _available.end(), timer.id);
    });

    const float dt = engine::Time::deltaTime();
    for (const engine::Ref<Damageable>& entry : available) {
        Damageable* damageable = entry.Get();
        if (!damageable) continue;
        const std::uint64_t id = damageable->InstanceId();
        auto timer = LowerBound(id);
        if (timer == _damageableLastAttacked.end() || timer->id != id) {
            // New in contact: due in this very frame.
            Timer fresh;
            fresh.id = id;
            fresh.damageable = damageable;
            fresh.elapsed = cooldownPerDamageable;
            fresh.healthEnd =
                damageable->OnHealthEnd.Connect(this, &SensorAttacker::RemoveDamageable);
            timer = _damageableLastAttacked.insert(timer, std::move(fresh));
        }
        timer->elapsed += dt;
        if (timer->elapsed + kDueSlack >= cooldownPerDamageable) _toAttack.push_back(entry);
    }

    const float damage = damagePerHitStat ? damagePerHitStat->CurrentValue() : 0.0f;
    for (const engine::Ref<Damageable>& entry : _toAttack) {
        Damageable* damageable = entry.Get();
        if (!damageable) continue;
        const std::uint64_t id = damageable->InstanceId();
        damageable->DoDamage(damage, nullptr, teamData, nullptr, {}, false);
        // A hit that ended its health took its timer already.
        auto timer = LowerBound(id);
        if (timer != _damageableLastAttacked.end() && timer->id == id) timer->elapsed = 0.0f;
    }
    _toAttack.clear();
}

void SensorAttacker::RemoveDamageable(Damageable* damageable, const ::TeamData*, float) {
    if (damageable) Forget(damageable->InstanceId());
}

std::vector<SensorAttacker::Timer>::iterator SensorAttacker::LowerBound(std::uint64_t id) {
    return std::lower_bound(_damageableLastAttacked.begin(), _damageableLastAttacked.end(), id,
                            [](const Timer& timer, std::uint64_t key) { return timer.id < key; });
}

void SensorAttacker::Forget(std::uint64_t id) {
    auto found = LowerBound(id);
    if (found != _damageableLastAttacked.end() && found->id == id)
        _damageableLastAttacked.erase(found);
}
