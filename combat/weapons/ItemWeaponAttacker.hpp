#pragma once

#include "combat/AttackerBase.hpp"
#include "combat/DamageableDistance.hpp"
#include "engine/core/Ref.hpp"
#include "engine/di/Resolver.hpp"

class AttackTargetBase;
class ItemAttackerDataHolder;
class ItemsCombatManager;
class PlayerCombat;
class Stat;

// What the item weapons' attackers share: the item they fight for, its stats at its level, its
// damage as the item-combat service revises it, and its type's picker of targets.
class ItemWeaponAttacker : public AttackerBase {
public:
    // Editor-set. The range is the attack range, how near a target must be for the attacker to
    // fire; each kind says what else it measures.
    const Stat* damageStat = nullptr;
    const Stat* rangeStat = nullptr;

    // The damage stat at the item's level as the item-combat service revises it; as it stands
    // without the service.
    float CalculateDamage() const;
    ::ItemAttackerDataHolder* ItemAttackerDataHolder() const {
        return _itemAttackerDataHolder.Get();
    }

    void Inject(engine::Resolver& resolver) override;

protected:
    // 1 without a holder.
    int ItemLevel() const;
    // The stat at the item's level, or `absent`.
    float At(const Stat* stat, float absent = 0.0f) const;
    ::ItemsCombatManager* Books() const;
    // The item type's picker; null without a holder with an item of a type that has one.
    const AttackTargetBase* Picker() const;
    // `picked` gets the picker's choice among `candidates`, measured from the player, who is
    // looked up only then; false (nothing added) without a picker.
    bool PickAmong(const DamageableList* candidates, DamageableList& picked);
    // `picked` gets the picker's choice among `candidates`, measured from the player.
    static void PickFrom(const AttackTargetBase& picker, const PlayerCombat* player,
                         const DamageableList* candidates, DamageableList& picked);

    engine::Ref<::ItemAttackerDataHolder> _itemAttackerDataHolder;

private:
    // Needed only when an attack picks its targets, so a weapon set up without a player waits
    // until then to say so.
    engine::Lazy<PlayerCombat> _player;
};
