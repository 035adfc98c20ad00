#pragma once

#include "combat/AttackerBase.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
}

class ItemAttackerDataHolder;
class Stat;

// An item that heals the home base over time each time it is ready, read at the item's level.
class ItemHealingAttacker : public AttackerBase {
public:
    // Editor-set.
    const Stat* healStat = nullptr;
    // Seconds the heal is spread over; 0 heals at once.
    float healDuration = 0.0f;
    // Hidden when the scene starts.
    engine::Ref<engine::SceneObject> weaponVisual;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;
    void OnUpdate() override;
    void Attack() override;

private:
    engine::Ref<ItemAttackerDataHolder> _itemAttackerDataHolder;
    float _healPerFrame = 0.0f;
};
