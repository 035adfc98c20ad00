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

// An item that buffs the home base each time it is ready: armour (emptied again whenever the
// between-waves inventory opens) and a heal over time, both read at the item's level.
class MultimodePlayerBuffAttacker : public AttackerBase {
public:
    // Editor-set; either may be missing.
    const Stat* armorStat = nullptr;
    const Stat* healStat = nullptr;
    // Seconds the heal is spread over; 0 heals at once.
    float healDuration = 0.0f;
    // Hidden when the scene starts.
    engine::Ref<engine::SceneObject> weaponVisual;

    float HealDuration() const { return healDuration; }
    void SetHealDuration(float value) { healDuration = value; }

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void Attack() override;

    void OpenInventory();

private:
    engine::SignalBus* _signalBus = nullptr;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
    engine::Ref<ItemAttackerDataHolder> _itemAttackerDataHolder;
    float _healPerFrame = 0.0f;
};
