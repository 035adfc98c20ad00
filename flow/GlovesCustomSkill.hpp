#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

class BagItemTypeData;
class InventoryManager;
class ItemsCombatManager;
class PlayerHealth;
class SkillCard;
class SkillData;
class SkillSelection;
class WaveSpawner;

// The gloves' card: once picked, every wave start tops the base's armour up by a share of its
// maximum health, never above the maximum. Further picks do not stack.
class GlovesCustomSkill : public engine::Component {
public:
    // Editor-set.
    const BagItemTypeData* gloveBagItemTypeData = nullptr;
    SkillData* waveStartArmorSkillData = nullptr;
    // A share of the base's maximum health.
    float waveStartArmorFill = 0.2f;
    // The effect is active.
    bool waveStartArmorSkill = false;
    // Shown in the editor; nothing reads or writes them.
    bool damageReflectionSkill = false;
    bool physicalDamageBoostSkill = false;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

    void OnSkillSelected(SkillCard* card);
    void GrantWaveStartArmor();

private:
    engine::Ref<WaveSpawner> _waveSpawner;
    engine::Ref<PlayerHealth> _playerHealth;
    // Kept from the scene but not read, so their absence is no fault.
    engine::Ref<SkillSelection> _skillSelection;
    engine::Ref<ItemsCombatManager> _itemsCombatManager;
    // The board's inventory lives in a higher folder, which this one cannot resolve; nothing
    // reads it, so it stays empty.
    engine::Ref<InventoryManager> _inventoryManager;
    // The card's and the spawner's notices; made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
