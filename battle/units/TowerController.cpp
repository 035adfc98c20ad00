/*
 * Keeps the tower's current target in step with its sensor's lock events and turns a request for a
 * shot into a call on the attacker. AttackNow picks what to shoot at and reports whether the
 * attacker took the shot, while PlayAttack, the visual half, turns the turret and then runs the
 * callbacks. Both read _activeTarget, which is empty until the sensor reports a lock.
 */
#include "battle/units/TowerController.hpp"

#include <cmath>
#include <numbers>
#include <utility>

#include "battle/attacks/UnitAttackerBase.hpp"
#include "battle/lanes/PvELane.hpp"
#include "battle/lanes/SpawnZoneBase.hpp"
#include "battle/lanes/WaveSpawner.hpp"
#include "combat/Damageable.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/tween/Tween.hpp"

void TowerController::Inject(engine::Resolver& resolver) {
    _unitSensor = resolver.TryResolve<UnitSensor2D>();
    _unitAttacker = resolver.TryResolve<UnitAttackerBase>();
    _waveSpawner = resolver.TryResolve<WaveSpawner>();
}

void TowerController::OnCreate() {
    engine::Component::OnCreate();
    // These lookups fill in what the resolver did not supply. The sensor must be known before
    // OnEnable, which connects to it just once per enabling.
    if (!_unitSensor) _unitSensor = GetComponent<UnitSensor2D>();
    if (!_unitAttacker) _unitAttacker = GetComponent<UnitAttackerBase>();
    if (!_waveSpawner) _waveSpawner = sceneObject().scene().FindComponent<WaveSpawner>();
}

void TowerController::OnEnable() {
    engine::Component::OnEnable();
    if (UnitSensor2D* sensor = _unitSensor.Get()) {
        _subscriptions += sensor->OnTargetLocked.Connect(this, &TowerController::OnTargetLocked);
        _subscriptions +=
            sensor->OnTargetUnlocked.Connect(this, &TowerController::OnTargetUnlocked);
    }
}

// The lane follows from the position at this moment, so the tower has to be in place before it
// starts; a later move does not change the lane.
void TowerController::OnStart() {
    engine::Component::OnStart();
    if (const WaveSpawner* spawner = _waveSpawner.Get())
        assignedLane = spawner->GetClosestLane(transform().position());
}

// Each enabling connects anew, so connections kept past this point would make the handlers run
// twice per event.
void TowerController::OnDisable() {
    _subscriptions.Clear();
    engine::Component::OnDisable();
}

// The sequence's last step captures this, so it must not outlive the tower.
void TowerController::OnDestroy() {
    _aimSequence.Kill();
    engine::Component::OnDestroy();
}

void TowerController::OnTargetLocked(const SharedDamageableList& targets) {
    _activeTargets = targets;
    _activeTarget = targets && !targets->empty() ? targets->front() : engine::Ref<Damageable>();
}

// A normal attack cannot fire at the kept list, because AttackNow returns early when there is no
// active target.
void TowerController::OnTargetUnlocked() {
    // The list stays: only the target goes.
    _activeTarget.Reset();
}

bool TowerController::AttackNow() {
    UnitAttackerBase* attacker = _unitAttacker.Get();
    if (!attacker) {
        engine::Log::Warning("TowerController: no attacker on the tower '" + name() + "'.");
        return false;
    }
    Damageable* target = _activeTarget.Get();
    engine::Vector3 point;
    if (target) {
        // A forced shot goes to a point, so it is made even at a target that cannot be damaged
        // now.
        if (!forceShootOnAttack && !target->CanBeDamaged()) return false;
        point = target->transform().position();
    } else {
        if (!forceShootOnAttack) return false;
        const WaveSpawner* spawner = _waveSpawner.Get();
        PvELane* lane = assignedLane.Get();
        SpawnZoneBase* zone = nullptr;
        // The tower's own lane is preferred; without a zone from it, any enemy spawn point of the
        // spawner will do.
        if (spawner && spawner->IsLaneSpawner() && filterLaneForEnemies && lane)
            zone = lane->GetSpawnZone(false);
        if (zone) {
            point = zone->GetSpawnPosition(nullptr, true);
        } else if (spawner) {
            point = spawner->GetRandomEnemySpawnPoint();
        } else {
            engine::Log::Warning("TowerController: no wave spawner to aim the tower '" + name() +
                                 "' at.");
            return false;
        }
    }

    // An attacker that refuses (a laser still burning, say) leaves its readiness unused: the
    // board unit is then told no shot was made and tries again.
    const bool wasReady = attacker->IsReadyToAttack();
    // Readiness serves as the probe: it is forced on, and if it is still on after the call, no
    // attack began. The old value then goes back, since a tower that was still reloading would
    // otherwise come out of a refused attack ready.
    attacker->ForceSetReadyToAttack(true);
    if (forceShootOnAttack)
        attacker->DoForcedAttack(point);
    else
        attacker->DoAttack(_activeTargets);
    if (attacker->IsReadyToAttack()) {
        attacker->ForceSetReadyToAttack(wasReady);
        return false;
    }
    return true;
}

void TowerController::PlayAttack(std::function<void()> onAttacked,
                                 std::function<void()> onComplete) {
    Damageable* target = _activeTarget.Get();
    if (!target && !forceShootOnAttack) return;

    engine::Transform* turret = aimBody.Get();
    if (!canAim || !turret) {
        if (onAttacked) onAttacked();
        onReturnLooping.Raise();
        return;
    }

    // Starting from the turret's own position gives an angle of 0 when there is neither a target
    // nor a zone.
    engine::Vector3 aim = turret->position();
    if (target) {
        aim = target->transform().position() + engine::Vector3(0.0f, 1.0f, 0.0f);
    } else if (const WaveSpawner* spawner = _waveSpawner.Get()) {
        if (SpawnZoneBase* zone = spawner->SpawnZone()) aim = zone->transform().position();
    }
    const engine::Vector3 from = turret->position();
    // For a turret at (0, 0) and a target at (3, 2) the aim point is (3, 3), which gives 45
    // degrees.
    const float aimAngle =
        std::atan2(aim.y - from.y, aim.x - from.x) * 180.0f / std::numbers::pi_v<float>;

    // Running tweens are stopped before the angle is read, or two of them would pull the turret
    // different ways.
    _aimSequence.Kill();
    engine::Tween::KillOn(turret);
    const float current = turret->eulerAngles().z;  // in [0, 360)
    const float windUp = current + engine::Random::Range(-15.0f, 15.0f);
    using engine::Ease;
    using engine::Tween;
    // The callbacks come last in the sequence, so the shot leaves only after the turret has swung
    // back, turned to the target and shaken.
    _aimSequence =
        Tween::Sequence()
            .Append(Tween::Rotate(*turret, {0.0f, 0.0f, windUp}, 0.1f).SetEase(Ease::InSine))
            .Append(Tween::Rotate(*turret, {0.0f, 0.0f, aimAngle}, 0.2f).SetEase(Ease::OutBack))
            .Join(Tween::PunchScale(*turret, {0.1f, 0.1f, 0.1f}, 0.3f, 8, 1.0f))
            .Append(Tween::ShakePosition(*turret, 0.15f, 0.1f, 10, 90.0f, true))
            .AppendCall(
                [this, onAttacked = std::move(onAttacked), onComplete = std::move(onComplete)] {
                    if (onAttacked) onAttacked();
                    onReturnLooping.Raise();
                    if (onComplete) onComplete();
                })
            .SetOwner(*this);
}
