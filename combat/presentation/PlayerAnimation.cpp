/*
 * Drives the player's clips from combat events. The base layer rests on idle, switches to the
 * enemy-detected clip when an item with a matching element attacks, and returns to idle when that
 * clip ends. The lower-body layer is kept on idle every frame, and the end of health plays the
 * death clip. The layers are found in OnCreate, and the code that uses them does nothing while
 * they are missing.
 */
#include "combat/presentation/PlayerAnimation.hpp"

#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/PlayerHealth.hpp"
#include "engine/anim/AnimationStatePlayer.hpp"
#include "engine/anim/ClipLayer.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/signals/CombatSignals.hpp"

void PlayerAnimation::Inject(engine::Resolver& resolver) {
    _playerHealth = resolver.Resolve<PlayerHealth>();
    _itemsCombatManager = resolver.Resolve<ItemsCombatManager>();
    _signal = &resolver.signalBus();
}

void PlayerAnimation::OnCreate() {
    Component::OnCreate();
    _animator = GetComponentInChildren<engine::AnimationStatePlayer>(true);
    engine::AnimationStatePlayer* animator = _animator.Get();
    if (!animator) return;
    _baseLayer = animator->Layer(0);
    _lowerBodyLayer = animator->Layer(1);
    // The mask limits this layer to the lower body, so the legs can idle while the base layer
    // plays an attack. It is passed by address and belongs to this component.
    if (_lowerBodyLayer) _lowerBodyLayer->SetMask(&lowerBodyMask);
}

void PlayerAnimation::OnEnable() {
    Component::OnEnable();
    if (_signal) {
        // Opening the inventory, finishing its changes and completing a wave all cut short a
        // running attack clip.
        _subscriptions += _signal->Connect<CombatSignals::InventoryModificationCompleted>(
            this, &PlayerAnimation::SetIdle);
        _subscriptions +=
            _signal->Connect<CombatSignals::OpenInventory>(this, &PlayerAnimation::SetIdle);
        _subscriptions +=
            _signal->Connect<CombatSignals::WaveCompleted>(this, &PlayerAnimation::SetIdle);
    }
    if (ItemsCombatManager* items = _itemsCombatManager.Get())
        _subscriptions += items->onAttacked.Connect(this, &PlayerAnimation::OnItemAttacked);
    if (PlayerHealth* health = _playerHealth.Get())
        _subscriptions += health->OnHealthEnd.Connect(this, &PlayerAnimation::OnHealthEnd);
}

void PlayerAnimation::OnStart() {
    Component::OnStart();
    SetIdle();
}

void PlayerAnimation::OnUpdate() {
    Component::OnUpdate();
    if (!_animator || !_lowerBodyLayer || !idleClip.clip) return;
    // Idle is started only when it isn't already playing; a Play on every frame would keep asking
    // for the clip anew.
    if (!_lowerBodyLayer->IsPlaying(idleClip.clip)) _lowerBodyLayer->Play(idleClip);
}

void PlayerAnimation::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
    // This connection is held apart from the subscriptions because each attack clip replaces it,
    // so it has to be dropped separately.
    _enemyDetectedEnd.Reset();
}

void PlayerAnimation::SetIdle() {
    if (_animator && _baseLayer && idleClip.clip) _baseLayer->Play(idleClip);
}

void PlayerAnimation::OnItemAttacked(ItemAttackerDataHolder* holder) {
    const BagItemData* item = holder ? holder->BagItemData() : nullptr;
    const BagItemTypeData* type = item ? item->itemType : nullptr;
    const PlayerHealth* health = _playerHealth.Get();
    if (!type || !health || !_animator || !_baseLayer || !enemyDetectedClip.clip) return;
    // Only items sharing an element with the base's attackElements animate the player; an item
    // type without elements never does.
    if (!health->HasAttackElement(type->elements)) return;
    // Attacks that arrive during the clip are ignored, so rapid fire lets it run to its end
    // instead of restarting it.
    if (_baseLayer->IsPlaying(enemyDetectedClip.clip)) return;
    engine::ClipState* state = _baseLayer->Play(enemyDetectedClip);
    // Every play of the clip drops the handlers of the one before.
    if (state) _enemyDetectedEnd = state->OnEnd.Connect(this, &PlayerAnimation::SetIdle);
}

void PlayerAnimation::OnHealthEnd(Damageable*, const ::TeamData*, float) {
    // Death plays through the animator itself, not the base layer, so it works even when no layers
    // were found.
    if (engine::AnimationStatePlayer* animator = _animator.Get())
        if (deathClip.clip) animator->Play(deathClip);
}
