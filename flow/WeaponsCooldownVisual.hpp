#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"

namespace engine {
class Image;
class SceneObject;
class SignalBus;
}  // namespace engine

class AttackerBase;
class IItemCooldownCard;
class ItemsCombatManager;

// One card of the strip and the attacker whose cooldown it shows.
struct ListItemAttacker {
    // The card's object, destroyed when the strip is rebuilt.
    engine::Ref<engine::SceneObject> bagItemCardView;
    engine::Ref<engine::Image> filler;
    engine::Ref<AttackerBase> attacker;
};

// The battle HUD's strip of item cards, one per weapon attacker of the item-combat service, each
// filled by how far its attacker is through its cooldown. Rebuilt when it starts and whenever the
// board is confirmed or changed.
class WeaponsCooldownVisual : public engine::Component {
public:
    // A template whose root carries a card offering IItemCooldownCard.
    const engine::ObjectTemplate* bagItemCardViewPrefab = nullptr;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    void ResetVisuals();
    // 1 − clamp(time since the last attack / cooldown, 0, 1); a full card without a cooldown.
    static float FillOf(const AttackerBase& attacker);

    const std::vector<ListItemAttacker>& ListItemAttackers() const { return _listItemAttackers; }

private:
    void OnInventoryUpdated();

    engine::Ref<ItemsCombatManager> _itemsCombatManager;
    engine::SignalBus* _signal = nullptr;
    std::vector<ListItemAttacker> _listItemAttackers;
    bool _warnedNoTemplate = false;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
