#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "combat/DamageableDistance.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

class DamageableSensorBase;
class Stat;
class TeamData;

// Contact damage: every damageable the sensor on the same object lists is hit as soon as it is
// listed and then every `cooldownPerDamageable` seconds while it stays (at the first frame at or
// after that time); each is timed on its own, and one that leaves and comes back is hit again at
// once.
//
// A timed damageable holds one death subscription, given back with its timer: when the contact
// ends, when its health runs out, or when the attacker goes.
class SensorAttacker : public engine::Component {
public:
    // Editor-set.
    const ::TeamData* teamData = nullptr;
    float cooldownPerDamageable = 1.0f;
    const Stat* damagePerHitStat = nullptr;

    void OnCreate() override;
    void OnUpdate() override;

    // Forgets the timer of a damageable whose health ran out; nothing when it has none.
    void RemoveDamageable(Damageable* damageable, const ::TeamData* team, float hit);

    // Damageables timed now, for checks.
    std::size_t TimedCount() const { return _damageableLastAttacked.size(); }

private:
    struct Timer {
        std::uint64_t id = 0;
        engine::Ref<Damageable> damageable;
        // Seconds since its last hit.
        float elapsed = 0.0f;
        engine::ScopedConnection healthEnd;
    };

    // The timer of that damageable, or where it would go.
    std::vector<Timer>::iterator LowerBound(std::uint64_t id);
    void Forget(std::uint64_t id);

    engine::Ref<DamageableSensorBase> _damageableSensor;
    // By instance id, so each frame's bookkeeping is a merge and never a scan per damageable.
    std::vector<Timer> _damageableLastAttacked;
    DamageableList _toAttack;
    // The listed damageables' ids, sorted; rebuilt every frame.
    std::vector<std::uint64_t> _available;
};
