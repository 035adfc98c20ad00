#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/render/MaterialProperty.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "framework/signals/CombatSignals.hpp"

class BagItemData;
class Damageable;
class PvELane;
class SoundManager;
class TeamData;
class UnitController;
class UnitMover2D;
class UnitSensor2D;
class WaveSpawner;

namespace engine {
class AudioClip;
class ParticleSystem;
class SignalBus;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

// The identity of a lane unit, friendly or enemy: its power and side, how it treats lanes and
// passed enemies, its lane and the lanes it has walked. It performs lane switches (a flight or a
// walk across, paying a share of its health per lane flown), reports its death, starts an
// enemy's entrance, dances after a won wave and passes evolution levels on.
class CombatUnit : public engine::Component {
public:
    // The shader property of the body's glitch effect, "_GlitchFade".
    static const int GlitchFade;

    // The unit's cost against a wave's power budget, and what its death counts.
    float power = 0.0f;
    bool isPlayerUnit = false;
    bool destroyOnPathEnd = false;
    bool ignorePassedEnemies = false;
    bool isRangedAttacker = false;
    bool filterRangedLane = false;
    float minPassedEnemyDetectionDistance = 1.0f;
    bool canSwitchLane = false;
    // A switch lands at the new lane's player-side zone instead of keeping the progress along
    // the lane.
    bool jumpToLaneStart = false;
    // Cross the lanes between the old and the new lane one by one.
    bool sequentialLaneSwitch = false;
    bool laneChangeByWalking = false;
    bool filterTraveledLanes = false;
    float laneSwitchHeight = 3.0f;
    // Seconds per lane crossed.
    float laneSwitchTime = 1.0f;
    // Share of the current health lost per lane crossed in flight.
    float laneSwitchHealthPenalty = 0.2f;
    engine::Ref<engine::ParticleSystem> laneSwitchLandingParticles;
    engine::Ref<engine::ParticleSystem> laneSwitchDamageVfx;
    engine::Ref<engine::TrailRenderer> laneSwitchTrailRenderer;
    bool escapeToLowDifficultyLane = false;
    bool includeAllLanesForEscape = false;
    // The body: carries the glitch effect and the evolution sprites.
    engine::Ref<engine::SpriteRenderer> mainBodyRenderer;
    const engine::AudioClip* laneChangeSound = nullptr;

    // The unit's health ended.
    engine::Event<CombatUnit*> OnUnitDeath;

    // Start steps of a unit's parts come before this one (its controller freezes the unit, and
    // the entrance started here releases it).
    static constexpr int kExecutionOrder = 0;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    ::Damageable* Damageable() const { return _damageable.Get(); }
    float Power() const { return power; }
    ::UnitController* UnitController() const { return _unitController.Get(); }
    bool IsPlayerUnit() const { return isPlayerUnit; }
    bool InCludeAllLanesForEscape() const { return includeAllLanesForEscape; }
    bool CanSwitchLane() const { return canSwitchLane; }
    bool CanEscape() const { return escapeToLowDifficultyLane; }
    bool DestroyOnPathEnd() const { return destroyOnPathEnd; }
    bool IgnorePassedEnemies() const { return ignorePassedEnemies; }
    float PassedEnemyDetectionDistance() const { return minPassedEnemyDetectionDistance; }
    bool FilterTraveledLanes() const { return filterTraveledLanes; }
    bool IsRangedAttacker() const { return isRangedAttacker; }
    bool FilterRangedLane() const { return filterRangedLane; }
    bool IsChangingLane() const { return _isChangingLane; }
    // Every lane the unit has been assigned to, in order, without repeats.
    const std::vector<engine::Ref<PvELane>>& TraveledLanes() const { return _traveledLanes; }
    // Walking across lanes, where lasers reach it.
    bool LaneLaserDamagable() const {
        return _isChangingLane && laneChangeByWalking && canSwitchLane;
    }
    PvELane* AssignedLane() const { return _assignedLane.Get(); }
    // Stores the lane and notes it as travelled.
    void SetAssignedLane(PvELane* lane);

    // Switches to `lane`, lane by lane when sequential. Ignored without an assigned lane, outside
    // lane mode, when the unit may not switch or without a lane.
    void SwitchLane(PvELane* lane);
    // One step of a switch, `delay` seconds (scaled) from now.
    void SwitchLane(PvELane* lane, std::function<void()> onComplete, bool healthPenalty,
                    float delay, bool walkToLane, bool isLastLane);
    void OnLaneLaserHit(float healthPenaltyMultiplier);
    // A forced hit of twice the current health.
    void ForceKill();
    // Applies evolution steps up to evolutionLevel - 1 (level 0 applies nothing).
    void ForceEvolveUnit(int evolutionLevel);
    void EvolveUnit(const BagItemData* bagItem);

private:
    void OnHealthEnd(::Damageable* damageable, const ::TeamData* team, float damage);
    void OnWaveCompleted(const CombatSignals::WaveCompleted& signal);
    void SetGlitch(float value);
    void RunStep(PvELane* lane, std::function<void()> onComplete, bool healthPenalty,
                 bool walkToLane, bool isLastLane, std::uint64_t serial);
    void TakePenalty(float share);
    // The switch's lane bookkeeping; once per switch.
    void FinishLaneSwitch(std::uint64_t serial);
    // The last step has come down: the unit is released.
    void LandLaneSwitch(std::uint64_t serial);
    void ReleaseAfterSwitch();

    engine::Ref<::UnitController> _unitController;
    engine::Ref<WaveSpawner> _waveSpawner;
    engine::Ref<::Damageable> _damageable;
    engine::SignalBus* _signal = nullptr;
    engine::Ref<UnitMover2D> _unitMover;
    engine::Ref<UnitSensor2D> _unitSensor;
    engine::Ref<SoundManager> _soundManager;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;

    bool _isChangingLane = false;
    engine::PropertyBlock _block;
    std::vector<engine::Ref<PvELane>> _traveledLanes;
    engine::Ref<PvELane> _assignedLane;

    // The switch in progress: its serial (stale steps and timers of an earlier switch match
    // nothing), its target, whether its lane bookkeeping ran and whether it has landed.
    std::uint64_t _laneSwitchSerial = 0;
    engine::Ref<PvELane> _laneSwitchTarget;
    bool _laneSwitchFinished = true;
    bool _laneSwitchLanded = true;
    bool _laneSwitchFlying = false;
    engine::TweenHandle _laneSwitchTimer;
};

// The template of a lane unit, whose root carries a CombatUnit. Wave budgets are spent before
// any unit exists, so the template keeps the power its builder gives that CombatUnit.
struct CombatUnitTemplate : engine::ObjectTemplate {
    float power = 0.0f;

    float Power() const { return power; }
};
