#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

class Damageable;
class SoundManager;
class TeamData;

namespace engine {
class AudioClip;
class SignalBus;
}  // namespace engine

// Marks a boss: when the scene starts it announces the boss (the banner) and plays its clip,
// and it reports the boss's death once.
class EnemyBoss : public engine::Component {
public:
    // Editor-set.
    const engine::AudioClip* bossClip = nullptr;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    void OnHealthEnd(Damageable* damageable, const TeamData* team, float damage);

    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<SoundManager> _soundManager;
    engine::Ref<Damageable> _damageable;
    bool _reportedDeath = false;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
