#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class AttackerBase;
class BagItemData;
class ItemAttackerDataHolder;
class WeaponAimer;

// Enables the weapon aimer of the item's level and gives its muzzle to the attacker.
class WeaponAimerSelector : public engine::Component {
public:
    // Editor-set: entry i belongs to item level i + 1.
    std::vector<engine::Ref<WeaponAimer>> weaponAimers;

    void OnStart() override;
    void SetActiveWeaponAimer(const BagItemData* bagItemData);

private:
    engine::Ref<AttackerBase> _attackerBase;
    const BagItemData* _bagItemData = nullptr;
    engine::Ref<ItemAttackerDataHolder> _attacker;
};
