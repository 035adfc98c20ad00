/*
 * Moves a unit between lanes and passes its death, win pose and evolution on to its other parts. A
 * lane switch takes the unit out of its old lane, turns off its sensor and mover, makes it
 * invincible and runs one step, or one for each lane crossed, through the controller. A timer does
 * the lane bookkeeping and the landing of the last step releases the unit; a landing that comes
 * before the timer does the bookkeeping itself. Each switch takes a new serial, and callbacks that
 * carry an older one do nothing.
 */
#include "battle/units/CombatUnit.hpp"

#include <utility>

#include "battle/attacks/UnitAttackerBase.hpp"
#include "battle/lanes/PvELane.hpp"
#include "battle/lanes/PvELaneManager.hpp"
#include "battle/lanes/SpawnZoneBase.hpp"
#include "battle/lanes/WaveSpawner.hpp"
#include "battle/units/UnitController.hpp"
#include "battle/units/UnitEvolutionController.hpp"
#include "battle/units/UnitMover2D.hpp"
#include "battle/units/UnitSensor2D.hpp"
#include "combat/Damageable.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/signals/CombatSignals.hpp"

const int CombatUnit::GlitchFade = engine::MaterialProperty::ToId("_GlitchFade");

// The parts are looked up with TryResolve, so a unit may lack some of them; the methods below
// therefore test each reference before use.
void CombatUnit::Inject(engine::Resolver& resolver) {
    _unitController = resolver.TryResolve<::UnitController>();
    _waveSpawner = resolver.TryResolve<WaveSpawner>();
    _damageable = resolver.TryResolve<::Damageable>();
    _signal = &resolver.signalBus();
    _unitMover = resolver.TryResolve<UnitMover2D>();
    _unitSensor = resolver.TryResolve<UnitSensor2D>();
    _soundManager = resolver.TryResolve<SoundManager>();
}

void CombatUnit::OnEnable() {
    if (::Damageable* health = _damageable.Get())
        _subscriptions += health->OnHealthEnd.Connect(this, &CombatUnit::OnHealthEnd);
    if (_signal && _signal->IsDeclared<CombatSignals::WaveCompleted>())
        _subscriptions += _signal->Connect(this, &CombatUnit::OnWaveCompleted);
}

void CombatUnit::OnDisable() {
    _subscriptions.Clear();
}

void CombatUnit::OnStart() {
    if (!isPlayerUnit) {
        if (::UnitController* controller = _unitController.Get()) controller->SpawnUnitFromTop();
    }
    if (engine::TrailRenderer* trail = laneSwitchTrailRenderer.Get()) trail->emitting = false;
}

// Null clears the lane but leaves the travelled list alone. Going A, B, A leaves the list as A, B,
// because a lane already noted is not added again.
void CombatUnit::SetAssignedLane(PvELane* lane) {
    _assignedLane = lane;
    if (!lane) return;
    for (const engine::Ref<PvELane>& known : _traveledLanes)
        if (known.Get() == lane) return;
    _traveledLanes.emplace_back(lane);
}

void CombatUnit::OnHealthEnd(::Damageable*, const ::TeamData*, float) {
    OnUnitDeath.Raise(this);
}

void CombatUnit::OnWaveCompleted(const CombatSignals::WaveCompleted&) {
    if (!isPlayerUnit) return;
    engine::Tween::InvokeLater(
        *this, 0.5f,
        [](CombatUnit& unit) {
            if (::UnitController* controller = unit._unitController.Get()) controller->PlayWin();
        },
        true);
}

void CombatUnit::SetGlitch(float value) {
    engine::SpriteRenderer* body = mainBodyRenderer.Get();
    if (!body) return;
    // Read the renderer's block first so the other fades on the body stay as they are.
    body->GetPropertyBlock(_block);
    _block.SetFloat(GlitchFade, value);
    body->SetPropertyBlock(_block);
}

void CombatUnit::SwitchLane(PvELane* lane) {
    PvELane* current = _assignedLane.Get();
    WaveSpawner* spawner = _waveSpawner.Get();
    // Nothing has changed yet when this returns, so a refused switch leaves the unit as it was. A
    // switch already under way is no reason to refuse: the new one takes over.
    if (!current || !spawner || !spawner->IsLaneSpawner() || !canSwitchLane || !lane) return;

    // Sensor and mover stay off until ReleaseAfterSwitch, so that they do not work against the
    // controller while it carries the unit across.
    if (UnitSensor2D* sensor = _unitSensor.Get()) sensor->SetEnabled(false);
    if (UnitMover2D* mover = _unitMover.Get()) {
        mover->SetEnabled(false);
        mover->SetWithinPlayerProximity(false);
    }
    if (::Damageable* health = _damageable.Get()) health->SetInvincible(true, -1.0f, 1.0f);
    // The unit leaves the old lane now, but _assignedLane keeps pointing to it until
    // FinishLaneSwitch, so AssignedLane still gives the old lane during the crossing.
    current->RemoveUnit(this);

    // Kept for the whole switch so that the release ends the same effects that were started here,
    // whatever laneChangeByWalking says by then.
    _laneSwitchFlying = !laneChangeByWalking;
    if (_laneSwitchFlying) {
        SetGlitch(1.0f);
        if (engine::TrailRenderer* trail = laneSwitchTrailRenderer.Get()) trail->emitting = true;
    }
    _isChangingLane = true;

    // A new serial: whatever an earlier switch left pending no longer matches.
    const std::uint64_t serial = ++_laneSwitchSerial;
    _laneSwitchTimer.Kill();
    _laneSwitchTarget = lane;
    _laneSwitchFinished = false;
    _laneSwitchLanded = false;
    auto landed = [this, serial] { LandLaneSwitch(serial); };

    // Stays empty when the switch is not sequential, when no lane manager is found or when it
    // gives no lanes; the unit then goes straight to the target in one step.
    std::vector<PvELane*> crossed;
    if (sequentialLaneSwitch) {
        if (WaveSpawner* waves = _waveSpawner.Get()) {
            if (PvELaneManager* manager = waves->LaneManager.Get()) {
                for (const engine::Ref<PvELane>& step : manager->GetSequentialLanes(current, lane))
                    if (PvELane* crossedLane = step.Get()) crossed.push_back(crossedLane);
            }
        }
    }
    float finishAfter = laneSwitchTime;
    if (!crossed.empty()) {
        const std::size_t count = crossed.size();
        for (std::size_t i = 0; i < count; ++i) {
            const bool last = i + 1 == count;
            // Only the last step gets the landing callback; an empty one marks a step in the
            // middle. With laneSwitchTime 1 and three lanes the steps start at 0, 1 and 2 seconds
            // and the bookkeeping timer is set for 3.
            SwitchLane(crossed[i], last ? std::function<void()>(landed) : std::function<void()>(),
                       true, laneSwitchTime * static_cast<float>(i), laneChangeByWalking, last);
        }
        finishAfter = laneSwitchTime * static_cast<float>(count);
    } else {
        SwitchLane(lane, landed, true, 0.0f, laneChangeByWalking, laneChangeByWalking);
    }
    _laneSwitchTimer = engine::Tween::InvokeLater(
        *this, finishAfter, [serial](CombatUnit& unit) { unit.FinishLaneSwitch(serial); });
}

void CombatUnit::SwitchLane(PvELane* lane, std::function<void()> onComplete, bool healthPenalty,
                            float delay, bool walkToLane, bool isLastLane) {
    if (!lane) return;
    // The serial is read when the step is requested, so a step still waiting when another switch
    // begins finds a different number and drops out.
    const std::uint64_t serial = _laneSwitchSerial;
    if (delay <= 0.0f) {
        RunStep(lane, std::move(onComplete), healthPenalty, walkToLane, isLastLane, serial);
        return;
    }
    engine::Ref<PvELane> target(lane);
    engine::Tween::InvokeLater(*this, delay,
                               [target, onComplete = std::move(onComplete), healthPenalty,
                                walkToLane, isLastLane, serial](CombatUnit& unit) mutable {
                                   PvELane* stepLane = target.Get();
                                   if (!stepLane || serial != unit._laneSwitchSerial) return;
                                   unit.RunStep(stepLane, std::move(onComplete), healthPenalty,
                                                walkToLane, isLastLane, serial);
                               });
}

void CombatUnit::RunStep(PvELane* lane, std::function<void()> onComplete, bool healthPenalty,
                         bool walkToLane, bool isLastLane, std::uint64_t serial) {
    ::UnitController* controller = _unitController.Get();
    SpawnZoneBase* zone = lane->GetSpawnZone(true);
    if (!zone) {
        engine::Log::Warning("CombatUnit: lane '" + lane->name() + "' has no player-side zone.");
        return;
    }
    const engine::Vector3 landing = zone->GetSpawnPosition(nullptr, isPlayerUnit);
    const engine::Vector3 here = transform().position();
    const UnitMover2D* mover = _unitMover.Get();
    const bool horizontal = !mover || mover->MoveHorizontally();
    // Keeps the unit's progress along the lane unless it jumps to the lane's start.
    auto keepProgress = [&](engine::Vector3 point) {
        // A horizontal mover at x 4 with a landing point of (-6, 2) gets (4, 2), or (-6, 2)
        // unchanged when it jumps to the lane's start. A unit without a mover counts as
        // horizontal.
        if (jumpToLaneStart) return point;
        if (horizontal)
            point.x = here.x;
        else
            point.y = here.y;
        return point;
    };

    if (walkToLane) {
        const engine::Vector3 target =
            keepProgress(isLastLane ? zone->GetSpawnPosition(nullptr, isPlayerUnit)
                                    : lane->transform().position());
        if (controller) controller->MoveToTarget(target, std::move(onComplete), laneSwitchTime);
        return;
    }

    const engine::Vector3 target = keepProgress(landing);
    // A flown step costs its share about a third of the way through, at 0.33 seconds for a
    // laneSwitchTime of 1. Walking steps have already returned above and skip this cost.
    if (healthPenalty && laneSwitchHealthPenalty > 0.0f) {
        const float share = laneSwitchHealthPenalty;
        engine::Tween::InvokeLater(
            *this, laneSwitchTime * 0.33f,
            [share, serial](CombatUnit& unit) {
                if (serial == unit._laneSwitchSerial) unit.TakePenalty(share);
            },
            true);
    }
    if (!controller) return;
    // The step that ends the switch releases the unit when it comes down, whether or not its
    // placing animation runs to the end (a win pose or a freeze cancels it).
    std::function<void()> onLanded;
    // Tested before onComplete is moved away below. In a switch begun by SwitchLane(lane) both
    // callbacks end in LandLaneSwitch, which ignores the second call.
    if (onComplete) onLanded = [this, serial] { LandLaneSwitch(serial); };
    controller->FlyToTargetAndLand(target, std::move(onComplete), true, laneSwitchHeight,
                                   laneSwitchTime, std::move(onLanded));
}

void CombatUnit::TakePenalty(float share) {
    ::Damageable* health = _damageable.Get();
    if (!health) return;
    // The share is taken from the current health, so steps compound: with 0.2 and full damage
    // taken, 100 falls to 80 and then to 64.
    health->DoDamage(share * health->CurrentHealth(), nullptr, nullptr, nullptr,
                     transform().position(), true);
}

void CombatUnit::FinishLaneSwitch(std::uint64_t serial) {
    // Reached from the timer and from the landing; the flag lets just the first of them through,
    // so the unit joins the lane once per switch.
    if (serial != _laneSwitchSerial || _laneSwitchFinished) return;
    _laneSwitchFinished = true;
    _laneSwitchTimer.Kill();
    PvELane* lane = _laneSwitchTarget.Get();
    _isChangingLane = false;
    // The target may be gone by now. The assigned lane is then cleared, and the calls that need a
    // lane are skipped.
    SetAssignedLane(lane);
    if (lane) lane->AddUnit(this);
    if (UnitMover2D* mover = _unitMover.Get()) mover->SetWithinPlayerProximity(false);
    if (UnitSensor2D* sensor = _unitSensor.Get()) sensor->ResetLockedTarget();
    // The refresh comes after the unit has joined the lane and dropped its locked target, so it
    // works on the new state.
    if (lane) lane->RefreshLaneUnitTargets();
    // A flight still in the air releases the unit when it lands.
    if (_laneSwitchLanded) ReleaseAfterSwitch();
}

void CombatUnit::LandLaneSwitch(std::uint64_t serial) {
    if (serial != _laneSwitchSerial || _laneSwitchLanded) return;
    _laneSwitchLanded = true;
    // If the timer came first, just the release is left. Otherwise FinishLaneSwitch runs now and,
    // seeing the landed flag set above, releases the unit itself.
    if (_laneSwitchFinished)
        ReleaseAfterSwitch();
    else
        FinishLaneSwitch(serial);
}

void CombatUnit::ReleaseAfterSwitch() {
    if (UnitSensor2D* sensor = _unitSensor.Get()) sensor->SetEnabled(true);
    if (UnitMover2D* mover = _unitMover.Get()) mover->SetEnabled(true);
    if (::Damageable* health = _damageable.Get()) health->SetInvincible(false, -1.0f, 1.0f);
    if (UnitMover2D* mover = _unitMover.Get()) mover->SetLookRotation();
    if (_laneSwitchFlying) {
        if (engine::ParticleSystem* particles = laneSwitchLandingParticles.Get()) particles->Play();
    }
    if (engine::TrailRenderer* trail = laneSwitchTrailRenderer.Get()) trail->emitting = false;
    if (_laneSwitchFlying) SetGlitch(0.0f);
}

void CombatUnit::OnLaneLaserHit(float healthPenaltyMultiplier) {
    // A penalty of 0 turns laser damage off altogether, even when the caller passes a positive
    // multiplier.
    if (laneSwitchHealthPenalty <= 0.0f) return;
    ::Damageable* health = _damageable.Get();
    if (!health || health->IsStarInvincible) return;
    // A positive multiplier replaces the unit's own share instead of scaling it: 0.5 asks for 50
    // of 100 health whatever laneSwitchHealthPenalty is, while 0 falls back to that field.
    const float share =
        healthPenaltyMultiplier > 0.0f ? healthPenaltyMultiplier : laneSwitchHealthPenalty;
    health->DoDamage(share * health->CurrentHealth(), nullptr, nullptr, nullptr,
                     transform().position(), true);
    if (laneChangeSound) {
        if (SoundManager* sound = _soundManager.Get())
            sound->PlayRandomPitch(laneChangeSound, transform().position());
    }
    if (engine::ParticleSystem* particles = laneSwitchDamageVfx.Get()) particles->Play();
    SetGlitch(1.0f);
    if (::UnitController* controller = _unitController.Get()) controller->PlayMoveAnime();
    // The glitch shows for a quarter of laneSwitchTime, 0.25 seconds when that is 1.
    engine::Tween::InvokeLater(
        *this, laneSwitchTime * 0.25f, [](CombatUnit& unit) { unit.SetGlitch(0.0f); }, true);
}

void CombatUnit::ForceKill() {
    ::Damageable* health = _damageable.Get();
    if (!health) return;
    health->DoDamage(2.0f * health->CurrentHealth(), nullptr, nullptr, nullptr,
                     transform().position(), true);
}

void CombatUnit::ForceEvolveUnit(int evolutionLevel) {
    // The level handed on is one lower than the one received: 3 becomes 2.
    if (UnitEvolutionController* evolution = GetComponent<UnitEvolutionController>())
        evolution->ForceEvolveUnit(evolutionLevel - 1, mainBodyRenderer.Get());
}

void CombatUnit::EvolveUnit(const BagItemData* bagItem) {
    if (!bagItem) {
        engine::Log::Warning("CombatUnit: EvolveUnit without an item on '" + name() + "'.");
        return;
    }
    if (engine::SpriteRenderer* body = mainBodyRenderer.Get())
        body->sprite = bagItem->gameplaySprite();
    // The unit fights for the item that made it.
    if (UnitAttackerBase* attacker = GetComponentInChildren<UnitAttackerBase>(true))
        attacker->SetSourceItemType(bagItem->itemType);
    if (UnitEvolutionController* evolution = GetComponent<UnitEvolutionController>())
        evolution->EvolveUnit(bagItem);
}
