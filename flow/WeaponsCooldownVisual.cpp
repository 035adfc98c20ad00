/*
 * Builds a strip of cards from the combat service's attacker list and, each frame, sets every
 * card's filler from its attacker's cooldown. ResetVisuals does the building, at start and on
 * either inventory signal, and pairs each card's filler with its attacker in one list. OnUpdate
 * only walks that list, so a change of attackers shows up only after a rebuild.
 */
#include "flow/WeaponsCooldownVisual.hpp"

#include <algorithm>

#include "combat/AttackerBase.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/ui/Image.hpp"
#include "flow/IItemCooldownCard.hpp"
#include "framework/records/InventoryData.hpp"
#include "framework/signals/CombatSignals.hpp"

void WeaponsCooldownVisual::Inject(engine::Resolver& resolver) {
    _itemsCombatManager = resolver.TryResolve<ItemsCombatManager>();
    _signal = &resolver.signalBus();
}

void WeaponsCooldownVisual::OnEnable() {
    engine::Component::OnEnable();
    // Without a signal bus the strip is still built once at start, but no inventory change
    // refreshes it.
    if (!_signal) return;
    using S = CombatSignals;
    using V = WeaponsCooldownVisual;
    // Each signal is connected only if it is declared on the bus, so the strip also works where
    // one or both are absent.
    if (_signal->IsDeclared<S::InventoryModificationCompleted>())
        _subscriptions +=
            _signal->Connect<S::InventoryModificationCompleted>(this, &V::OnInventoryUpdated);
    if (_signal->IsDeclared<S::InventoryUpdated>())
        _subscriptions += _signal->Connect<S::InventoryUpdated>(this, &V::OnInventoryUpdated);
}

void WeaponsCooldownVisual::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void WeaponsCooldownVisual::OnStart() {
    engine::Component::OnStart();
    ResetVisuals();
}

void WeaponsCooldownVisual::OnInventoryUpdated() {
    ResetVisuals();
}

void WeaponsCooldownVisual::ResetVisuals() {
    // Old cards go first, before any early return below, so a rebuild without a service or
    // template leaves an empty strip rather than stale cards.
    for (const ListItemAttacker& entry : _listItemAttackers)
        if (engine::SceneObject* card = entry.bagItemCardView.Get()) engine::Destroy(card);
    _listItemAttackers.clear();
    ItemsCombatManager* items = _itemsCombatManager.Get();
    if (!items) return;
    for (const ItemDetails& details : items->AttackerDetailsList()) {
        if (!bagItemCardViewPrefab) {
            // The flag outlives the rebuild, so a missing template is logged once and not at each
            // inventory change.
            if (!_warnedNoTemplate)
                engine::Log::Warning("WeaponsCooldownVisual on '" + name() +
                                     "' has no card template; the strip stays empty.");
            _warnedNoTemplate = true;
            return;
        }
        engine::SceneObject* object = engine::Spawn(*bagItemCardViewPrefab, &transform());
        if (!object) continue;
        ListItemAttacker entry;
        entry.bagItemCardView = *object;
        // A spawned object without the card interface is still listed, so the next rebuild
        // destroys it; its filler stays empty and OnUpdate passes over it.
        if (IItemCooldownCard* card = object->GetComponent<IItemCooldownCard>()) {
            card->SetCooldownItem(details.bagItemData);
            entry.filler = card->CooldownFiller();
        }
        const ItemAttackerDataHolder* holder = details.attacker.Get();
        // An entry with no attacker keeps its card, but its fill is never written.
        entry.attacker = holder ? holder->Attacker() : nullptr;
        _listItemAttackers.push_back(entry);
    }
}

float WeaponsCooldownVisual::FillOf(const AttackerBase& attacker) {
    // The test below is written as a negated comparison because a NaN fails every comparison; a
    // plain "cooldown <= 0" would let it through to the division.
    const float cooldown = attacker.GetCooldown();
    // No cooldown (or none that is a number) means always ready, never 0 / 0.
    if (!(cooldown > 0.0f)) return 1.0f;
    // With a cooldown of 2, a time of 0.5 gives 1 - 0.25 = 0.75. A time of 3 is clamped to 1 and
    // gives 0, never a negative fill.
    return 1.0f - std::clamp(attacker.TimeTillLastAttack() / cooldown, 0.0f, 1.0f);
}

void WeaponsCooldownVisual::OnUpdate() {
    engine::Component::OnUpdate();
    for (const ListItemAttacker& entry : _listItemAttackers) {
        engine::Image* filler = entry.filler.Get();
        const AttackerBase* attacker = entry.attacker.Get();
        // Both references are looked up anew each frame, since either may become empty between
        // rebuilds.
        if (filler && attacker) filler->fillAmount = FillOf(*attacker);
    }
}
