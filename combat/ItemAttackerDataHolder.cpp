/*
 * Links an item record to its weapon attacker. Inject resolves the attacker, the base and the
 * combat manager; Init then gives the attacker its sensor and parent, picks the level visual and
 * relays the attacker's events. Inject has to come first, or Init finds no attacker to connect.
 */
#include "combat/ItemAttackerDataHolder.hpp"

#include <cstddef>

#include "combat/AttackerBase.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/PlayerHealth.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/records/BagItemData.hpp"

void ItemAttackerDataHolder::Inject(engine::Resolver& resolver) {
    _playerHealth = resolver.Resolve<::PlayerHealth>();
    _attackerBase = resolver.Resolve<AttackerBase>();
    _itemCombatManager = resolver.Resolve<::ItemsCombatManager>();
}

void ItemAttackerDataHolder::Init(const ::BagItemData* bagItemData, DamageableSensorBase* sensor,
                                  engine::Transform* attackerParent) {
    _bagItemData = bagItemData;
    AttackerBase* attacker = _attackerBase.Get();
    if (attacker) {
        attacker->SetSensor(sensor);
        attacker->transform().SetParent(attackerParent);
    }
    for (std::size_t i = 1; i <= levelBasedItems.size(); ++i) {
        engine::SceneObject* visual = levelBasedItems[i - 1].Get();
        if (!visual) {
            engine::Log::Warning("levelBasedItems[i - 1] is null");
            continue;
        }
        if (!_bagItemData) {
            engine::Log::Warning("_bagItemData is null");
            continue;
        }
        // Levels count from 1, so level 2 shows entry 1 and hides the others; a level past the end
        // of the list hides them all.
        visual->SetActive(static_cast<std::size_t>(_bagItemData->itemLevel) == i);
    }
    // The visuals above are set even without an attacker; only the relays need one.
    if (!attacker) return;
    // Without this clear, a second Init would send each attack notice out twice.
    _relays.Clear();
    _relays += attacker->OnAttacked.Connect(this, &ItemAttackerDataHolder::AttackedRelay);
    _relays += attacker->OnAttackReady.Connect(this, &ItemAttackerDataHolder::AttackReadyRelay);
}

int ItemAttackerDataHolder::ItemLevel() const {
    return _bagItemData ? _bagItemData->itemLevel : 1;
}
