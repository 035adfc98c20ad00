#pragma once

#include "combat/AttackerBase.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
struct ObjectTemplate;
}

class DamageType;
class PlayerCombat;
class Stat;
class StatModifierBase;

// Fires one ProjectileWeapon at the targets its picker orders among the sensed ones in range,
// with values from stat modifiers; a critical shot deals five times the damage with the
// critical damage type.
class SingleComplexAttacker : public AttackerBase {
public:
    // Editor-set. A missing stat reads as 0 (the critical chance as none).
    engine::Ref<StatModifierBase> damageStat;
    // Critical chance, 0 to 1, by its current value.
    const Stat* critStat = nullptr;
    engine::Ref<StatModifierBase> ricochetStat;
    engine::Ref<StatModifierBase> rangeStat;
    engine::Ref<StatModifierBase> piercingStat;
    // Must carry a ProjectileWeapon.
    const engine::ObjectTemplate* weaponPrefab = nullptr;
    const DamageType* critDamageType = nullptr;
    float bulletSpeed = 60.0f;

    void Inject(engine::Resolver& resolver) override;
    void OnUpdate() override;
    // Gathers the sensed targets strictly inside the range; true when there are any.
    bool CanAttack();
    void Attack() override;

private:
    engine::Ref<PlayerCombat> _playerCombat;
    // The picker's result, swapped with the candidates so neither buffer is made again.
    DamageableList _picked;
};
