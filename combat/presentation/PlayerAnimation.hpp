#pragma once

#include "engine/anim/AnimationClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

namespace engine {
class AnimationStatePlayer;
class ClipLayer;
class SignalBus;
}  // namespace engine

class Damageable;
class ItemAttackerDataHolder;
class ItemsCombatManager;
class PlayerHealth;
class TeamData;

// The player's figure: idles between battle phases, turns to the enemy when an item of one of
// the base's attack elements strikes, and dies with the base. Its legs always idle, on a layer
// masked to the lower body.
class PlayerAnimation : public engine::Component {
public:
    // Editor-set.
    engine::ClipCue idleClip;
    engine::ClipCue deathClip;
    engine::ClipCue enemyDetectedClip;
    engine::BodyMask lowerBodyMask;

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    void SetIdle();

private:
    void OnItemAttacked(ItemAttackerDataHolder* holder);
    void OnHealthEnd(Damageable* damageable, const ::TeamData* fromTeam, float hitAmount);

    engine::Ref<engine::AnimationStatePlayer> _animator;
    engine::Ref<PlayerHealth> _playerHealth;
    engine::Ref<ItemsCombatManager> _itemsCombatManager;
    engine::SignalBus* _signal = nullptr;
    // Both belong to _animator, which lives on this figure.
    engine::ClipLayer* _baseLayer = nullptr;
    engine::ClipLayer* _lowerBodyLayer = nullptr;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
    // The current turn to the enemy's way back to idle.
    engine::ScopedConnection _enemyDetectedEnd;
};
