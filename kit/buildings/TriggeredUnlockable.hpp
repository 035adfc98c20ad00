#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "kit/tweens/TweenAnimation.hpp"
#include "kit/zones/ResourceTriggerBase.hpp"

// A model that appears once its zone is paid: with its reveal and effect when paid now, at once
// when a loaded record shows it was paid before.
class TriggeredUnlockable : public engine::Component {
public:
    ResourceTriggerBase* trigger = nullptr;
    engine::SceneObject* model = nullptr;
    const engine::ObjectTemplate* spawnEffectPrefab = nullptr;
    TweenAnimation* tweenAnimation = nullptr;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void Unlock(bool withEffects);
    void UnlockWithEffects() { Unlock(true); }
    void UnlockWithoutEffects() { Unlock(false); }

private:
    engine::ScopedConnections _subscriptions;
};
