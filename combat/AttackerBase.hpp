#pragma once

#include "combat/DamageableDistance.hpp"
#include "combat/TeamData.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Transform;
}

class AttackTargetBase;
class DamageableSensorBase;
class StatModifierBase;

// The cooldown cycle of every weapon attacker: a timer that starts at a random phase, a ready
// flag once the cooldown has passed, and an attack that announces itself (OnAttackReady), clears
// the flag and executes after attackDelay seconds of game time (OnAttacked).
//
// The base's frame step never attacks; each kind calls it and then decides whether to attack.
// The timer keeps counting while the attacker is ready, so the next ready flag comes one
// cooldown after the previous one, whenever the attack came in between.
class AttackerBase : public engine::Component {
public:
    // Editor-set. Seconds between attacks; without it the cooldown is 0 and the attacker is
    // ready every frame.
    engine::Ref<StatModifierBase> cooldownStat;
    const ::TeamData* teamData = nullptr;
    engine::Ref<engine::Transform> muzzlePoint;
    engine::Ref<DamageableSensorBase> sensor;
    const AttackTargetBase* attackTarget = nullptr;
    float attackDelay = 0.0f;
    // Attacks per second, as the editor shows it; kept at 1 / cooldown by OnValidate.
    float attackRate = 2.0f;

    engine::Event<> OnAttackReady;
    engine::Event<> OnAttacked;

    engine::Transform* MuzzlePoint() const { return muzzlePoint.Get(); }
    void SetMuzzlePoint(engine::Transform* point);
    float AttackDelay() const { return attackDelay; }
    bool IsAttackTime() const { return _isReadyToAttack; }
    // The timer over the cooldown, in [0, 1]; 1 for an attacker without a cooldown.
    float NormalizedProgress() const;
    // Seconds since the last attack (or since the start's drawn phase).
    float TimeTillLastAttack() const { return _timeTillLastAttack; }
    // The current candidates, as the kind last gathered them.
    const DamageableList& Damageables() const { return _damageables; }

    virtual float GetCooldown() const;
    void OnStart() override;
    // When a value is changed in the editor.
    virtual void OnValidate();
    void OnUpdate() override;
    virtual void Attack();
    virtual void ExecuteAttack();
    virtual engine::Vector3 GetAttackDirection() const;
    void SetSensor(DamageableSensorBase* newSensor);

protected:
    float _timeTillLastAttack = 0.0f;
    bool _isReadyToAttack = false;
    DamageableList _damageables;

private:
    // The cooldown as the cycle uses it: a negative or NaN value counts as none.
    float CycleCooldown() const;
};
