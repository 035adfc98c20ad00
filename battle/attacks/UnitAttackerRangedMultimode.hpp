#pragma once

#include <vector>

#include "battle/attacks/UnitAttackerBase.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/shot/ShotController.hpp"
#include "engine/tween/TweenHandle.hpp"

class AoeDamageEffect;

namespace engine {
class PatternShot;
}

// One bullet-pattern emitter of a multimode attacker and when it fires.
struct RangedAttacker {
    // Aim at a target of the unit's list (a random one, or the first) before each shot routine.
    bool targetFromSensor = false;
    bool randomTarget = false;
    // Fires on every n-th attack turn; below 2 means every turn.
    int shootPerAttackTurn = 0;
    // Factor on the damage of this emitter's bullets; 0 or below means 1.
    float projectileDamageMultiplier = 0.0f;
    // The emitter: a child object of the unit whose pattern shot sits on it or below it.
    engine::Ref<engine::ShotController> attackerShotController;
};

// The attacker of units that shoot bullet patterns, with an optional one-time self-destruct:
// touching an enemy blasts it, applies the area effects, lets the last emitters go and kills
// the unit. Evolutions add emitters and self-destruct parts to it at run time.
class UnitAttackerRangedMultimode : public UnitAttackerBase, public engine::ContactListener {
public:
    // Seconds a self-destruct emitter lives on once the blast has let it go.
    static constexpr float kReleasedEmitterLife = 10.0f;

    // The self-destruct is armed; cleared when it fires.
    bool selfDestructOnTargetCollision = false;
    // The blast's area effects keep to the unit's lane.
    bool forceLaneFilter = true;
    float selfDestructDamageMultiplier = 1.0f;
    std::vector<const AoeDamageEffect*> selfDestrucAoeDamageEffects;
    std::vector<RangedAttacker> selfDestrucRangedAttackers;
    std::vector<RangedAttacker> rangedAttackers;
    bool rotateTowardsTargetOnAttack = true;

    void AddRangedAttacker(const RangedAttacker& attacker);
    // Only while the self-destruct is armed, once per effect.
    void AddSelfDestructEffect(const AoeDamageEffect* effect);
    // Only while the self-destruct is armed.
    void AddSelfDestructAttacker(const RangedAttacker& attacker);
    // After additions: one attack-turn counter of 1 per emitter, and the bullet handler on
    // every emitter once.
    void InitAttackers();

    const std::vector<int>& RangedAttackersCounter() const { return _rangedAttackersCounter; }

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    void DoAttack(const SharedDamageableList& currentTargets) override;
    // Turns and plays the attack; fires nothing.
    void DoForcedAttack(engine::Vector3 target) override;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

    // Every bullet an emitter releases: its damage, team and parent.
    void OnShotFired(engine::SceneObject& bullet, engine::ShotController* by);

private:
    struct Registration {
        engine::Ref<engine::PatternShot> shot;
        engine::ScopedConnection connection;
    };

    // The counters and the handler's registrations anew (registrations only while enabled).
    void RebuildEmitters();
    void Register(const RangedAttacker& entry);
    void Unregister(const engine::PatternShot* shot);
    void ServiceEmitters();
    void TurnTowards(engine::Vector3 point);
    // The damage factor of a controller's bullets: a self-destruct entry wins over a normal one.
    float DamageFactorOf(const engine::ShotController* by) const;
    void TrySelfDestruct(engine::Collider& other);
    void ReleaseSelfDestructEmitters();
    const TeamData* OwnTeam() const;

    std::vector<int> _rangedAttackersCounter;
    std::vector<Registration> _registrations;
    // Shots let go by the blast; they initialise their own bullets from then on.
    std::vector<engine::Ref<engine::PatternShot>> _released;
    engine::Ref<Damageable> _damageable;
    engine::Ref<CombatUnit> _combatUnit;
    engine::TweenHandle _turn;
};
