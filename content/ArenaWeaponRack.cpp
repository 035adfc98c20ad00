#include "content/ArenaWeaponRack.hpp"

#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/records/InventoryData.hpp"

void ArenaWeaponRack::Inject(engine::Resolver& resolver) {
    _itemsCombat = resolver.Resolve<ItemsCombatManager>();
}

// Before any start step, so every weapon starts with its sensor and item.
void ArenaWeaponRack::OnCreate() {
    Component::OnCreate();
    ItemsCombatManager* manager = _itemsCombat.Get();
    if (!manager) {
        engine::Log::Error("ArenaWeaponRack on '" + name() + "' finds no ItemsCombatManager.");
        return;
    }
    for (const Weapon& weapon : weapons) {
        ItemAttackerDataHolder* holder = weapon.holder.Get();
        if (!holder || !weapon.item) {
            engine::Log::Warning("ArenaWeaponRack on '" + name() +
                                 "' has a weapon without its holder or item.");
            continue;
        }
        holder->Init(weapon.item, sensor.Get(), &transform());
        holder->SetActive(true);
        manager->AttackerDetailsList().push_back(ItemDetails{weapon.item, {}, weapon.holder});
        // The manager takes these back by name when it clears its list or goes.
        holder->onAttackReady.Add(manager, &ItemsCombatManager::AttackReady);
        holder->onAttacked.Add(manager, &ItemsCombatManager::OnAttacked);
    }
}
