#pragma once

#include <vector>

#include "combat/DamageEffectType.hpp"
#include "combat/DamageableDistance.hpp"
#include "combat/weapons/BeamAttackerBase.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Vector3.hpp"

class PlayerCombat;
class SoundManager;
class Stat;
class TargetedLaserWeapon;
struct TargetedLaserSfxData;
struct TargetedLaserShootData;
struct TargetedLaserVfxData;

// The item weapon that keeps up to a number of beams alive, each on a target no other beam
// holds. Once its first cooldown has passed it tops its beams up, one a frame, without going
// through Attack (the ready flag stays set and no notice is raised). The range is also each
// beam's range when it looks for a new target. Stats are read at the item's level; an absent
// stat gives 0.
class TargetedLaserAttacker : public BeamAttackerBase {
public:
    // Editor-set. The beam's template (it carries a TargetedLaserWeapon).
    const engine::ObjectTemplate* targetedLaserPrefab = nullptr;
    const Stat* targetedLaserDurationStat = nullptr;
    const Stat* concurrentLaserCountStat = nullptr;

    // Degrees the attack direction is turned about the vertical axis.
    static constexpr float kDirectionTurn = 0.5f;

    void Inject(engine::Resolver& resolver) override;
    void OnUpdate() override;
    // Raises the attacked notice and makes the first beams; nothing in the game calls Attack on
    // this attacker.
    void ExecuteAttack() override;
    engine::Vector3 GetAttackDirection() const override;

    // One more beam, on the first picked target no live beam holds.
    void SpawnAdditionalLaser();
    // A beam on each of the first `concurrentLaserCountStat` picked targets, whatever beams live.
    void SpawnInitialLasers();
    TargetedLaserShootData CreateShootData(engine::Vector3 direction, Damageable* target);
    TargetedLaserVfxData CreateVfxData() const;
    TargetedLaserSfxData CreateSfxData() const;
    void OnLaserDestroyed(TargetedLaserWeapon* laser);
    // `refDir` turned about the vertical axis by the angle.
    static engine::Vector3 RotateVector(engine::Vector3 refDir, float angleInDegrees);

    const std::vector<engine::Ref<TargetedLaserWeapon>>& ActiveLasers() const {
        return _activeLasers;
    }

private:
    int LaserCount() const;
    // The attack direction: towards the first picked target, turned.
    void AimAt(const Damageable& first);
    // A beam made at the muzzle, set up, listened to, started on `target`.
    void SpawnLaser(Damageable& target);

    engine::Ref<SoundManager> _soundManager;
    engine::Vector3 _attackDirection;
    std::vector<engine::Ref<TargetedLaserWeapon>> _activeLasers;
    // One per live beam, in the order of `_activeLasers`: a beam's notice ends with its entry.
    std::vector<engine::ScopedConnection> _laserConnections;
};
