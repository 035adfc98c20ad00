#pragma once

#include <vector>

#include "combat/MultimodeProjectileAttackerBase.hpp"

// One projectile template with the muzzle it leaves from.
struct MultimodeProjectileMuzzle {
    const engine::ObjectTemplate* prefab = nullptr;
    // Its position is a spawn point; the attacker's own position when missing.
    engine::Ref<engine::Transform> muzzle;
};

// The item weapon with several muzzles: every volley from every muzzle carries one projectile
// of each template, and all of them fly along one stored direction (a one-projectile volley
// flies at its target). It shoots as soon as it attacks; the attacked notice follows after the
// attack delay.
class MultimodeProjectileAttackers : public MultimodeProjectileAttackerBase {
public:
    // Editor-set.
    std::vector<MultimodeProjectileMuzzle> multimodeProjectilePrefabs;

    void Attack() override;
    engine::Vector3 GetAttackDirection() const override;

protected:
    const char* KindName() const override { return "MultimodeProjectileAttackers"; }
    const engine::Transform* RangeOrigin() const override { return nullptr; }
    // A target nearer the front than the muzzle is aimed at from the player.
    engine::Vector3 TargetDirection(engine::Vector3 spawn, engine::Vector3 target) const override;
    void KeepDirections(engine::Vector3, engine::Vector3 refDir) override { _ammoDir = refDir; }
    engine::Vector3 TrailDirection(engine::Vector3 attackDirection) const override {
        return attackDirection;
    }
    bool ShootAmmo(engine::Vector3 spawnPoint, const bullet_flight::SharedTargets& targets,
                   int ammoCounter, engine::Vector3 refDir, float angleBetween,
                   const MultimodeVfxDataProjectile& vfx, const MultimodeSFXDataProjectile& sfx,
                   float damageMultiplier) override;

private:
    engine::Vector3 _ammoDir;
};
