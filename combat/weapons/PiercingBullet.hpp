#pragma once

#include "combat/DamageableDistance.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/routine/Routine.hpp"

class TeamData;

// A bullet that flies 100 units towards the first target of a list and hits each damageable its
// short ray meets once, until its pierce count is used (at least one hit, also for a count of
// 0); then, or at the end of the way, it is destroyed.
class PiercingBullet : public engine::Component {
public:
    void Init(float speed, const ::TeamData* teamData);
    // Needs a live target to aim at: with none no bullet flies and the bullet is destroyed.
    void Shoot(const DamageableList& targets, engine::Vector3 fromPos, float damage,
               float piercingLeft);

    float Speed() const { return _bulletSpeed; }
    int PiercingLeft() const { return _piercingLeft; }
    // Those already hit, in order.
    const DamageableList& Pierced() const { return _pierced; }

private:
    engine::Routine CR_Shoot(engine::Vector3 direction, float distance);
    bool AlreadyPierced(const Damageable& damageable) const;

    float _bulletSpeed = 10.0f;
    int _piercingLeft = 0;
    const ::TeamData* _teamData = nullptr;
    float _damage = 0.0f;
    DamageableList _pierced;
    engine::RoutineHandle _flight;
};
