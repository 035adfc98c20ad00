#pragma once

#include "combat/AttackerBase.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
struct ObjectTemplate;
}

class Stat;

// On each ready cycle fires a short burst of ricochet bullets at what its sensor lists, one
// every 0.1 s of real time (so also while the game is paused), and from where each of them
// arrives a piercing bullet. Its sensor, muzzle and side are the inherited fields.
class LineTargetAttacker : public AttackerBase {
public:
    // Editor-set. Must carry a RicochetBullet, and a PiercingBullet.
    const engine::ObjectTemplate* bulletPrefab = nullptr;
    const engine::ObjectTemplate* piercingBulletPrefab = nullptr;
    // By their current values; the counts truncated. A missing stat reads as 0.
    const Stat* damageStat = nullptr;
    const Stat* ricochetStat = nullptr;
    const Stat* shotCountStat = nullptr;
    const Stat* pierceStat = nullptr;
    float bulletSpeed = 60.0f;

    void OnUpdate() override;
    void Attack() override;
    // One shot of the burst: a ricochet bullet down a copy of the sensor's list as it is now.
    void AttackTarget();
    // The piercing bullet that follows a ricochet bullet from where it arrived.
    void AttackTargetPiercing(engine::Vector3 fromPos);

private:
    // The burst's shots are due at these real times; each waits for its own.
    void ShootWhenDue(double due, float delay);
};
