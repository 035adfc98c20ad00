#pragma once

#include "combat/AttackerBase.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
struct ObjectTemplate;
}

class DamageType;
class ItemAttackerDataHolder;
class PlayerCombat;
class Stat;

// An item's gun: on its cooldown it fires one ItemWeapon at the targets the item type's picker
// orders among the sensed ones in range. The damage is read at the item's level through the
// item damage formula and booked to the item; a critical shot deals five times as much with the
// critical damage type.
class ItemSingleAttacker : public AttackerBase {
public:
    // Editor-set. The damage is read at the item's level; the others by their current values.
    const Stat* damageStat = nullptr;
    // Critical chance, 0 to 1.
    const Stat* critStat = nullptr;
    const Stat* ricochetStat = nullptr;
    const Stat* rangeStat = nullptr;
    const DamageType* critDamageType = nullptr;
    float bulletSpeed = 60.0f;
    // Must carry an ItemWeapon, and a RicochetBullet for its ricochets.
    const engine::ObjectTemplate* weaponPrefab = nullptr;

    void Inject(engine::Resolver& resolver) override;
    void OnUpdate() override;
    // Gathers the sensed targets strictly inside the range; true when there are any.
    bool CanAttack();
    // Without a holder with an item, its type's picker and the item-combat service there is no
    // level, order or formula to shoot with: the attack does nothing beyond the cycle.
    void Attack() override;

private:
    engine::Ref<PlayerCombat> _playerCombat;
    engine::Ref<ItemAttackerDataHolder> _itemAttackerDataHolder;
    // The picker's result, swapped with the candidates so neither buffer is made again.
    DamageableList _picked;
};
