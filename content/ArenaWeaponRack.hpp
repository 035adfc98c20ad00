#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Transform;
}  // namespace engine
class BagItemData;
class DamageableSensorBase;
class ItemAttackerDataHolder;
class ItemsCombatManager;

// Arms the arena's home base when the battle wakes: ties each weapon's attacker object to its
// run item (ItemAttackerDataHolder::Init with the base's sensor and the rack as parent) and
// lists it with the item-combat service, an entry with no board piece, with the service's two
// handlers on the holder's notices.
class ArenaWeaponRack : public engine::Component {
public:
    struct Weapon {
        const BagItemData* item = nullptr;
        engine::Ref<ItemAttackerDataHolder> holder;
    };
    // Editor-set.
    std::vector<Weapon> weapons;
    engine::Ref<DamageableSensorBase> sensor;

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;

private:
    engine::Ref<ItemsCombatManager> _itemsCombat;
};
