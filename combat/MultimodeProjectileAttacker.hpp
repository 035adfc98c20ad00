#pragma once

#include "combat/MultimodeProjectileAttackerBase.hpp"

// The item weapon that shoots fans of multimode projectiles from one muzzle. Its current
// targets are the attacker's candidates (AttackerBase::Damageables). An attack announces itself
// (OnAttacked) when it executes and again at the start of every volley.
class MultimodeProjectileAttacker : public MultimodeProjectileAttackerBase {
public:
    // Editor-set: every projectile flies along world forward, whatever the target.
    bool shootStraightOnly = false;
    const engine::ObjectTemplate* multimodeProjectilePrefab = nullptr;

    void ExecuteAttack() override;
    engine::Vector3 GetAttackDirection() const override;
    // All the sensed targets, nearest to the muzzle first, as the item type's picker orders
    // them; empty while the sensor says nothing.
    const DamageableList& GetTargetDamageables();

protected:
    const char* KindName() const override { return "MultimodeProjectileAttacker"; }
    const engine::Transform* RangeOrigin() const override { return muzzlePoint.Get(); }
    void KeepDirections(engine::Vector3 targetDir, engine::Vector3) override {
        _targetDir = targetDir;
    }
    // The latest attack's direction, whichever attack the trail belongs to.
    engine::Vector3 TrailDirection(engine::Vector3) const override { return _targetDir; }
    bool ShootAmmo(engine::Vector3 spawnPoint, const bullet_flight::SharedTargets& targets,
                   int ammoCounter, engine::Vector3 refDir, float angleBetween,
                   const MultimodeVfxDataProjectile& vfx, const MultimodeSFXDataProjectile& sfx,
                   float damageMultiplier) override;

private:
    engine::Vector3 _targetDir;
};
