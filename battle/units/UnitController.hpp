#pragma once

#include <functional>
#include <vector>

#include "battle/units/UnitSensor2D.hpp"
#include "combat/IFreezable.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/TweenHandle.hpp"

class CharacterAnimationBase;
class CombatUnit;
class DamageType;
class Damageable;
class FloatingImageTextSpawner;
class HealthBarTrailing;
class ILevelRunState;
class Stat;
class TeamData;
class UnitAttackerBase;
class UnitMover2D;
class WaveSpawner;

namespace engine {
class ParticleSystem;
class SpriteRenderer;
class TextLabel;
}  // namespace engine

// The per-unit brain that ties a lane unit's parts together. It holds a new unit still until its
// entrance is over (enemies drop in from above, board units fly in from their cell, lane switches
// fly a higher arc), gives ordinary enemies their health and damage for the level, lets the
// attacker strike while the unit stands in position, shows every hit and keeps the unit's sprites
// in depth order as it moves.
class UnitController : public engine::Component, public IFreezable {
public:
    // Starts after the unit's sensor and mover and before its identity component, whose enemy
    // entrance releases what this start step froze.
    static constexpr int kExecutionOrder = -20;

    // Hold the unit still (speed 0, shadow hidden) until an entrance releases it.
    bool doCustomSpawn = true;
    engine::Ref<engine::ParticleSystem> flyParticleSystem;
    engine::Ref<engine::ParticleSystem> defaultParticleSystem;
    // Made where a unit is spawned by flight.
    const engine::ObjectTemplate* spawnVfx = nullptr;
    engine::Ref<engine::SpriteRenderer> shadow;
    engine::Ref<HealthBarTrailing> healthBarTrailing;
    // Optional: current and maximum health as whole numbers, "current/maximum".
    engine::Ref<engine::TextLabel> healthText;
    // A boss keeps its own health and damage.
    bool isBoss = false;
    // Attack without waiting for the attack position.
    bool ignoreProximity = false;
    // Attack only while a target is left.
    bool stopShootingWhenNoEnemyInRange = false;
    float flyDuration = 1.5f;
    float landingDropDuration = 0.3f;
    float landingForceHeight = 1.0f;
    // The reference damage and health of the enemy kind for computed enemy stats.
    const Stat* targetDamageStat = nullptr;
    const Stat* targetHpStat = nullptr;
    bool disableDamageTextPopup = false;
    float showDamageTextThreshold = 0.0f;

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    // Flies a unit from spawnPosition to targetPosition and releases it there.
    void SpawnFromPosition(engine::Vector3 spawnPosition, engine::Vector3 targetPosition,
                           std::function<void()> onCompleted);
    // Entrances in place: a drop from 5 above, or a slide in from 5 to the right.
    void SpawnUnitFromTop();
    void SpawnUnitFromSide();
    // The arc flight; without an animation controller nothing happens and onCompleted never
    // comes. onCompleted waits for the placing animation, which another body animation may
    // cancel; onLanded comes when the flight itself has come down, before the placing starts.
    // A lane switch's flight leaves releasing the unit to its combat unit.
    void FlyToTargetAndLand(engine::Vector3 targetPosition, std::function<void()> onCompleted,
                            bool laneSwitch, float laneSwitchHeight, float laneSwitchTime,
                            std::function<void()> onLanded = {});
    // A straight walk of travelTime seconds.
    void MoveToTarget(engine::Vector3 targetPosition, std::function<void()> onCompleted,
                      float travelTime);
    // Called by the mover on every step: depth order, then the body's move animation.
    void PlayMove(bool isFacingOutwards, engine::Vector3 moveDir);
    void PlayMoveAnime();
    void PlayWin();
    // Freezes the body animation for `duration` real seconds.
    void FreezeFor(float duration) override;
    void DoAttack(const SharedDamageableList& currentTargets);
    void StopAttack();

    const SharedDamageableList& CurrentTargets() const { return _currentTargets; }
    // An ordinary enemy: its team's name contains "Enemy" and it is not a boss.
    bool IsEnemyUnit() const;
    // A normal draw; the uniform draws never reach the logarithm of 0.
    static float SampleGaussian(float mean, float stdDev);
    // The standard normal value of two uniform draws in [0, 1] (Box-Muller on 1 - u).
    static float StandardNormal(float u1, float u2);
    // A normal draw scaled by 0.1, clamped to [-0.2, 0.2].
    static float GetRandomDeviation();
    // Computed stats of the level: the reference value weakened by the failed-attempt factor and
    // spread by randomness. Health never goes below 1, damage never below 0.
    float GetDynamicEnemyHealth(float factor, float randomness) const;
    float GetDynamicEnemyDamage(float factor, float randomness) const;
    // Hit feedback for damage: the trailing bar, a number clamped to [5, 20], the hit animation
    // when asked.
    void GetDamage(float damage, bool playAnime);
    // Feedback for a random amount (a test hook).
    void GetRandomDamage();

private:
    void ApplyEnemyStats();
    void OnTargetLocked(const SharedDamageableList& targets);
    void OnTargetUnlocked();
    void OnWithinPlayerProximity(bool within);
    void OnDamaged(Damageable* damageable, const DamageType* damageType, const TeamData* team,
                   float damage);
    void ShowHealthText(float current, float maximum);
    void SetShadowShown(bool shown);
    void RestoreSpeed();
    // Shadow, speed, sensor and mover back; vulnerable 0.25 s later.
    void Release();
    void SetSensorAndMoverEnabled(bool enabled);
    void Squash(engine::TweenSequence& sequence);

    engine::Ref<FloatingImageTextSpawner> _floating;
    engine::Ref<Damageable> _damageable;
    engine::Ref<CharacterAnimationBase> _animController;
    engine::Ref<UnitAttackerBase> _unitAttacker;
    engine::Ref<UnitMover2D> _unitMover;
    engine::Ref<UnitSensor2D> _unitSensor;
    engine::Ref<CombatUnit> _combatUnit;
    engine::Ref<ILevelRunState> _levelManager;
    engine::Ref<WaveSpawner> _waveSpawner;

    float _minDamage = 5.0f;
    float _maxDamage = 20.0f;
    std::vector<engine::Ref<engine::SpriteRenderer>> _spriteRenderers;
    engine::Vector3 _defaultScale = engine::Vector3::one();
    engine::Ref<Damageable> _currentTarget;
    SharedDamageableList _currentTargets;
    bool _withinAttackProximity = false;
    float _startSpeedMultiplier = 1.0f;
    engine::TweenHandle _resetFxTween;

    // The controller's own list of living targets, refilled in place so the attack loop
    // allocates nothing.
    SharedDamageableList _aliveTargets;
    // Gathering buffer for the child renderers.
    std::vector<engine::SpriteRenderer*> _rendererScratch;
    // Made in OnStart; they end with the controller.
    engine::ScopedConnections _subscriptions;
};
