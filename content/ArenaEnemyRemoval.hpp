#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

class EnemyBehavior;

// Clears a dead arena enemy from the ground once its death has played out (the shrink, then
// onDeath, which a splitter's offspring come from).
class ArenaEnemyRemoval : public engine::Component {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<EnemyBehavior> _behavior;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
