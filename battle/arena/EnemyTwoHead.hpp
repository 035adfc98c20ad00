#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

class Damageable;
class EnemyBehavior;
class TeamData;
class UnitData;
class WaveSpawner;

namespace engine {
struct ObjectTemplate;
}

// Splits a dying arena enemy in two: at its onDeath, childEnemy2 appears half a unit to its
// right and childEnemy1 half a unit to its left, both counted in the wave. From the health end
// until they are out, the wave waits for them, so it cannot be reported completed in between.
class EnemyTwoHead : public engine::Component {
public:
    static constexpr float kChildOffset = 0.5f;

    // Editor-set.
    engine::Ref<EnemyBehavior> parentEnemy;
    const UnitData* childEnemy1 = nullptr;
    const UnitData* childEnemy2 = nullptr;
    const engine::ObjectTemplate* spawnVfx = nullptr;

    // Between the health end and the split (or the splitter's end).
    bool HasOffspringPending() const { return _offspringPending; }

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void SpawnEnemies();

private:
    void OnHealthEnd(Damageable* damageable, const TeamData* team, float damage);
    void OnParentDeath();
    void HoldWave();
    void ReleaseWave();

    engine::Ref<WaveSpawner> _waveSpawner;
    bool _offspringPending = false;
    bool _split = false;
    // Made in OnCreate, so the wave hears of the offspring before it hears of the death.
    engine::ScopedConnection _healthEnd;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
