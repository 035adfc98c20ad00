#pragma once

#include "combat/AttackerBase.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

namespace engine {
class SceneObject;
class SignalBus;
}  // namespace engine

class ItemAttackerDataHolder;
class Stat;

// An item that adds armour to the home base each time it is ready, read at the item's level;
// the armour is emptied whenever the between-waves inventory opens.
class ItemArmorAttacker : public AttackerBase {
public:
    // Editor-set.
    const Stat* armorStat = nullptr;
    // Hidden when the scene starts.
    engine::Ref<engine::SceneObject> weaponVisual;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void Attack() override;

    void OpenInventory();

private:
    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<ItemAttackerDataHolder> _itemAttackerDataHolder;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
