/*
 * Moves a lane unit each frame by a fixed ranking of concerns: getting back inside the bounds
 * comes first, then a damageable target, then the walk to the path's end. The sensor's signals
 * deliver the target list, which is shared rather than copied, so pruning it here changes what its
 * other holders see. Each walking branch picks a direction and ends in Move, which plays the
 * animation, changes the position and handles the end of linear movers. The attack-position flag
 * is raised on arrival at a target or at the path's end.
 */
#include "battle/units/UnitMover2D.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "battle/animation/AttackAnimationHeadbutt.hpp"
#include "battle/animation/AttackAnimationKnockback.hpp"
#include "battle/animation/AttackAnimationShoot.hpp"
#include "battle/lanes/PvELane.hpp"
#include "battle/lanes/SpawnZoneBase.hpp"
#include "battle/lanes/WaveSpawner.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/UnitController.hpp"
#include "combat/Damageable.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/MathUtil.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/Collider.hpp"
#include "framework/stats/Stat.hpp"

namespace {

// Lengths at or below this give no direction.
constexpr float kMinStep = 0.00001f;

// Guards the division: a zero or tiny vector yields no movement instead of an infinite or
// undefined direction.
engine::Vector3 NormalizedOrZero(engine::Vector3 v) {
    const float length = v.Magnitude();
    return length > kMinStep ? v / length : engine::Vector3::zero();
}

}  // namespace

void UnitMover2D::Inject(engine::Resolver& resolver) {
    _unitSensor = resolver.TryResolve<UnitSensor2D>();
    _unitController = resolver.TryResolve<UnitController>();
    _damageable = resolver.TryResolve<Damageable>();
    _waveSpawner = resolver.TryResolve<WaveSpawner>();
    _combatUnit = resolver.TryResolve<CombatUnit>();
}

void UnitMover2D::OnStart() {
    EnemyMoverBase::OnStart();
    if (UnitSensor2D* sensor = _unitSensor.Get()) {
        _subscriptions += sensor->OnTargetLocked.Connect(this, &UnitMover2D::OnTargetLocked);
        _subscriptions += sensor->OnTargetUnlocked.Connect(this, &UnitMover2D::OnTargetUnlocked);
    }
    const engine::Vector2 r = stopDistanceRandomness;
    // Drawn once per unit, so units of one kind stop at different distances. A stop distance of 2
    // with a randomness of 1 gives a tolerance between 1 and 3.
    const float spreadX = engine::Random::Range(-r.x, r.x);
    const float spreadY = engine::Random::Range(-r.y, r.y);
    _stopDistanceToTarget = stopDistanceToTarget + engine::Vector2(spreadX, spreadY);
    // Roaming needs a first destination here, since RenewRandomPoint only replaces a point once
    // the unit has come near it.
    if (RoamsZone())
        _targetRandomPosition = _waveSpawner->BossMovementZone()->GetSpawnPosition(nullptr, true);
    if (lookTowardsTarget) {
        if (!unitHeadbuttAnimation)
            unitHeadbuttAnimation = GetComponentInChildren<AttackAnimationHeadbutt>(true);
        if (!unitShootAnimation)
            unitShootAnimation = GetComponentInChildren<AttackAnimationShoot>(true);
        if (!unitKnockbackAnimation)
            unitKnockbackAnimation = GetComponentInChildren<AttackAnimationKnockback>(true);
    }
    // Replaces the editor's value with the unit's side; without a combat unit the set value stays.
    if (const CombatUnit* unit = _combatUnit.Get()) isMovingOutwards = unit->IsPlayerUnit();
}

void UnitMover2D::OnTargetLocked(const SharedDamageableList& targets) {
    _currentTargets = targets;
    // This is the mover's only call, so the body turns when a list is announced and does not
    // follow the target from frame to frame.
    SetLookRotation();
}

void UnitMover2D::OnTargetUnlocked() {
    // In place: the unit controller holds the same list.
    if (_currentTargets) _currentTargets->clear();
}

void UnitMover2D::Freeze() {
    EnemyMoverBase::Freeze();
    if (UnitSensor2D* sensor = _unitSensor.Get()) {
        sensor->SetEnabled(false);
        sensor->ResetLockedTarget();
    }
}

// Only switches the sensor back on; no target is restored here.
void UnitMover2D::Unfreeze() {
    EnemyMoverBase::Unfreeze();
    if (UnitSensor2D* sensor = _unitSensor.Get()) sensor->SetEnabled(true);
}

// The first entry can have expired since the last pruning, so callers must check for null even
// when the list is not empty.
Damageable* UnitMover2D::CurrentTarget() const {
    if (!_currentTargets || _currentTargets->empty()) return nullptr;
    return _currentTargets->front().Get();
}

float UnitMover2D::Coordinate() const {
    const engine::Vector3 p = transform().position();
    return moveHorizontally ? p.x : p.y;
}

engine::Vector3 UnitMover2D::LaneDirection() const {
    const float sign = isMovingOutwards ? 1.0f : -1.0f;
    return moveHorizontally ? engine::Vector3(sign, 0.0f, 0.0f) : engine::Vector3(0.0f, sign, 0.0f);
}

bool UnitMover2D::RoamsZone() const {
    const WaveSpawner* spawner = _waveSpawner.Get();
    return moveRandomWithinZone && spawner && spawner->BossMovementZone();
}

// Call only when RoamsZone() is true, because the spawner and its zone are used unchecked. Depth
// is left out of the distance, and squares are compared: a reach of 0.1 means at most 0.01.
void UnitMover2D::RenewRandomPoint() {
    const engine::Vector3 p = transform().position();
    const float dx = _targetRandomPosition.x - p.x;
    const float dy = _targetRandomPosition.y - p.y;
    if (dx * dx + dy * dy <= randomTargetReachedDistance * randomTargetReachedDistance)
        _targetRandomPosition = _waveSpawner->BossMovementZone()->GetSpawnPosition(nullptr, true);
}

void UnitMover2D::OnUpdate() {
    EnemyMoverBase::OnUpdate();
    // A unit held at speed 0 stops here as well, so its depth, target list and attack-position
    // flag stay as they were.
    if (_isFrozen || speedMultiplier <= 0.0f) return;
    if (enableZOffsetControl) ApplyDepthOffset();
    // The stat is a fraction added on top: a move speed of 1 with a boost of 0.2 and both
    // multipliers at 1 gives 1.2 * 1.5 = 1.8 units per second.
    const float boost = enemySpeedMultiplier ? enemySpeedMultiplier->CurrentValue() : 0.0f;
    const float speed = (moveSpeed + moveSpeed * boost) * SpeedMultiplierConstant *
                        (speedMultiplier * speedBoostMultiplier);
    if (IsOutsideBoundary()) {
        MovementBackWithinBoundary(speed);
        return;
    }
    PruneTargets();
    // Pruning has to come first, so that the target tested here is neither gone nor already
    // passed.
    if (!ShouldForceAdvance() && HasDamageableTarget()) {
        MovementWithActiveTarget(speed);
        return;
    }
    const float coordinate = Coordinate();
    // The comparison is strict: a unit standing exactly on the stop coordinate still takes another
    // step.
    const bool reached = isMovingOutwards ? coordinate > xOrYToStop : coordinate < xOrYToStop;
    if (!reached) {
        SetWithinPlayerProximity(false);
        MovementWithNoTarget(speed);
        return;
    }
    SetWithinPlayerProximity(true);
    CombatUnit* unit = _combatUnit.Get();
    // Killed once: a unit waiting at the end for its removal does not die again every frame.
    const Damageable* health = _damageable.Get();
    if (unit && unit->DestroyOnPathEnd() && (!health || health->CurrentHealth() > 0.0f))
        unit->ForceKill();
}

// With the default range, coordinate 4.5 lies halfway between -4 and 13 and gives depth 0;
// positions beyond either end take the nearer depth limit.
void UnitMover2D::ApplyDepthOffset() {
    engine::Transform& body = transform();
    engine::Vector3 p = body.position();
    const float coordinate = moveHorizontally ? p.x : p.y;
    if (coordinate < PositionMin)
        p.z = minZ;
    else if (coordinate > PositionMax)
        p.z = maxZ;
    else
        p.z = minZ + engine::Clamp01((coordinate - PositionMin) / (PositionMax - PositionMin)) *
                         (maxZ - minZ);
    body.SetPosition(p);
}

void UnitMover2D::PruneTargets() {
    if (!_currentTargets) return;
    DamageableList& targets = *_currentTargets;
    const std::size_t before = targets.size();
    // Expired entries must go first, because the passed-target test below uses each entry without
    // a null check.
    std::erase_if(targets, [](const engine::Ref<Damageable>& entry) { return !entry; });
    const CombatUnit* unit = _combatUnit.Get();
    if (unit && unit->IgnorePassedEnemies()) {
        // For a player unit at 3 with a distance of 0.5, a target at 3.4 is dropped and one at 3.5
        // stays. An enemy unit at 3 drops targets above 2.5.
        const float own = Coordinate();
        const float margin = unit->PassedEnemyDetectionDistance();
        const bool player = unit->IsPlayerUnit();
        const bool horizontal = moveHorizontally;
        // The sensor's test: stationary targets are never passed.
        std::erase_if(targets, [&](const engine::Ref<Damageable>& entry) {
            const Damageable* target = entry.Get();
            if (target->IsStaticDamagable) return false;
            const engine::Vector3 p = target->transform().position();
            const float coordinate = horizontal ? p.x : p.y;
            return player ? coordinate < own + margin : coordinate > own - margin;
        });
    }
    // The lock is reset only when something was removed; doing it every frame would keep dropping
    // a valid target.
    if (targets.size() != before)
        if (UnitSensor2D* sensor = _unitSensor.Get()) sensor->ResetLockedTarget();
}

// Only the first entry counts. If it cannot be damaged, the unit walks on as if it had no target,
// even when later entries could be hit.
bool UnitMover2D::HasDamageableTarget() const {
    const Damageable* target = CurrentTarget();
    return target && target->CanBeDamaged();
}

// Tested against the present position each frame, so a unit moved back behind the mark advances
// again. Standing exactly on the mark still counts as advancing.
bool UnitMover2D::ShouldForceAdvance() const {
    if (!forceAdvanceTillTargetReached) return false;
    const float coordinate = Coordinate();
    return isMovingOutwards ? coordinate <= forceAdvanceTargetXY
                            : coordinate >= forceAdvanceTargetXY;
}

// On a lane spawner the lane replaces the limits across the main axis and does not intersect with
// them: a horizontal mover in a lane centred at y 1 with width 2 gets 0 to 2, whatever yLimits
// says. The limits along the main axis stay.
UnitMover2D::Limits UnitMover2D::CurrentLimits() const {
    Limits limits{xLimits.x, xLimits.y, yLimits.x, yLimits.y};
    const WaveSpawner* spawner = _waveSpawner.Get();
    const CombatUnit* unit = _combatUnit.Get();
    const PvELane* lane = unit ? unit->AssignedLane() : nullptr;
    if (!spawner || !spawner->IsLaneSpawner() || !lane) return limits;
    const engine::Vector3 centre = lane->transform().position();
    const float half = 0.5f * lane->LaneWidth(unit->IsPlayerUnit());
    if (moveHorizontally) {
        limits.minY = centre.y - half;
        limits.maxY = centre.y + half;
    } else {
        limits.minX = centre.x - half;
        limits.maxX = centre.x + half;
    }
    return limits;
}

// The edges themselves count as outside, so a unit that Move has clamped onto a limit in force is
// steered inwards on the next frame.
bool UnitMover2D::IsOutsideBoundary() const {
    const Limits limits = CurrentLimits();
    const engine::Vector3 p = transform().position();
    return p.x <= limits.minX || p.x >= limits.maxX || p.y <= limits.minY || p.y >= limits.maxY;
}

void UnitMover2D::MovementBackWithinBoundary(float speed) {
    const Limits limits = CurrentLimits();
    const engine::Vector3 p = transform().position();
    engine::Vector3 direction;
    if (p.x <= limits.minX)
        direction.x = 1.0f;
    else if (p.x >= limits.maxX)
        direction.x = -1.0f;
    if (p.y <= limits.minY)
        direction.y = 1.0f;
    else if (p.y >= limits.maxY)
        direction.y = -1.0f;
    // Not clamped, so a unit far outside walks back instead of jumping to the edge. The doubling
    // reaches only the main axis, since Move uses the fixed secondary speed on the other one.
    Move(2.0f * speed, direction, false);
}

void UnitMover2D::MovementWithNoTarget(float speed) {
    if (!canMoveOutOrInwards) return;
    if (returnToFront) {
        const float y = transform().position().y;
        if (isMovingOutwards && y <= frontlineThresholdY) {
            Move(speed * returnSpeedMultiplier, engine::Vector3::up(), true);
        } else if (!isMovingOutwards && y >= frontlineThresholdY) {
            Move(speed * returnSpeedMultiplier, engine::Vector3::down(), true);
        } else {
            Move(speed, LaneDirection(), true);
        }
        return;
    }
    if (RoamsZone()) {
        RenewRandomPoint();
        const engine::Vector3 p = transform().position();
        // Not normalised: the unit slows as it closes in.
        Move(speed, {_targetRandomPosition.x - p.x, _targetRandomPosition.y - p.y, 0.0f}, true);
        return;
    }
    Move(speed, LaneDirection(), true);
}

// Works in three stages: measure the offset and whether each axis is within tolerance, let the
// special modes overwrite those results, then either report arrival or take one step. Arrival
// raises the attack-position flag; a step from here does not lower it, which OnUpdate does when
// the unit walks without a target.
void UnitMover2D::MovementWithActiveTarget(float speed) {
    Damageable* target = CurrentTarget();
    if (!target) return;
    const engine::Vector3 p = transform().position();
    const engine::Vector3 targetPosition = target->transform().position();
    engine::Vector3 d{targetPosition.x - p.x, targetPosition.y - p.y, 0.0f};
    if (checkBoundaryForPositioning) {
        if (const engine::Collider* box = target->GetComponent<engine::Collider>()) {
            const engine::Vector3 nearest = box->bounds().ClosestPoint(p);
            // The aim point moves only when the nearest point has shifted by at least 0.1, so
            // small changes do not make the unit jitter.
            if (engine::Vector3::Distance(nearest, _lastTargetPosition) >= 0.1f)
                _lastTargetPosition = nearest;
            d = {_lastTargetPosition.x - p.x, _lastTargetPosition.y - p.y, 0.0f};
        }
    }
    // When aiming at the collider, the axis across the movement must line up within 0.01, while
    // the main axis keeps the stop distance drawn at start.
    const float toleranceX =
        !moveHorizontally && checkBoundaryForPositioning ? 0.01f : _stopDistanceToTarget.x;
    const float toleranceY =
        moveHorizontally && checkBoundaryForPositioning ? 0.01f : _stopDistanceToTarget.y;
    bool inX = std::abs(d.x) <= toleranceX;
    bool inY = std::abs(d.y) <= toleranceY;

    // These modes exclude each other in this order: returning to the front, then linear movement,
    // then roaming. A vertical mover in either of the first two cannot arrive, because its y flag
    // is forced to false.
    if (returnToFront &&
        (isMovingOutwards ? p.y <= frontlineThresholdY : p.y >= frontlineThresholdY)) {
        d = isMovingOutwards ? engine::Vector3::up() : engine::Vector3::down();
        speed *= returnSpeedMultiplier;
        inX = true;
        inY = false;
    } else if (moveLinear) {
        d = LaneDirection();
        inX = true;
        inY = false;
    } else if (RoamsZone()) {
        RenewRandomPoint();
        d = {_targetRandomPosition.x - p.x, _targetRandomPosition.y - p.y, 0.0f};
        // With both flags false no case below reports arrival, so a roaming unit keeps moving
        // while it has a target.
        inX = false;
        inY = false;
    }

    bool arrived = false;
    engine::Vector3 step;
    // A target that is not static must be within tolerance on both axes. With an offset of (4, 2)
    // and tolerances of 2 and 0.5 the unit steps diagonally, and once x is close enough it moves
    // along y alone. For a static target only the main axis counts, so the unit stays on its own
    // line.
    if (!target->IsStaticDamagable) {
        if (inX) {
            arrived = inY;
            step = {0.0f, engine::Sign(d.y), 0.0f};
        } else {
            step = {engine::Sign(d.x), inY ? 0.0f : engine::Sign(d.y), 0.0f};
        }
    } else if (moveHorizontally) {
        arrived = inX;
        step = {engine::Sign(d.x), 0.0f, 0.0f};
    } else {
        arrived = inY;
        step = {0.0f, engine::Sign(d.y), 0.0f};
    }
    if (arrived) {
        SetWithinPlayerProximity(true);
        return;
    }
    // Normalising turns a diagonal (1, 1) into about (0.71, 0.71), so a diagonal step is not
    // longer than a straight one at equal axis speeds.
    Move(speed, NormalizedOrZero(step), true);
}

void UnitMover2D::Move(float speed, engine::Vector3 moveDir, bool clampToBounds) {
    if (UnitController* controller = _unitController.Get())
        controller->PlayMove(isMovingOutwards, moveDir);
    const float dt = engine::Time::deltaTime();
    // The passed speed, with its boosts and multipliers, applies to the main axis only; sideways
    // movement keeps its own fixed speed. At speed 1.5 and a frame of 0.02 s, a full main-axis
    // direction moves the unit 0.03.
    const float speedX = moveHorizontally ? speed : moveSpeedSecondary;
    const float speedY = moveHorizontally ? moveSpeedSecondary : speed;
    engine::Transform& body = transform();
    engine::Vector3 p = body.position();
    p.x += moveDir.x * speedX * dt;
    p.y += moveDir.y * speedY * dt;
    if (clampToBounds) {
        // Clamps to the unit's own limits, not to the narrower lane limits that IsOutsideBoundary
        // may use.
        p.x = engine::Clamp(p.x, xLimits.x, xLimits.y);
        p.y = engine::Clamp(p.y, yLimits.x, yLimits.y);
    }
    body.SetPosition(p);
    if (!moveLinear) return;
    const bool beyond =
        isMovingOutwards ? p.y >= autoDestroyThreshold : p.y <= autoDestroyThreshold;
    Damageable* health = _damageable.Get();
    // The health test keeps a unit that is already dead but still moving from being killed again
    // each frame.
    if (beyond && health && health->CurrentHealth() > 0.0f) health->ForceKill();
}

void UnitMover2D::SetLookRotation() {
    if (!lookTowardsTarget) return;
    engine::Transform* body = unitBodyTransform.Get();
    Damageable* target = CurrentTarget();
    if (!body || !target) return;
    const float dx = target->transform().position().x - transform().position().x;
    const CombatUnit* unit = _combatUnit.Get();
    // Without a combat unit the enemy rule applies, so a target at the same x makes the body face
    // left.
    const bool playerUnit = unit && unit->IsPlayerUnit();
    const bool facingRight = playerUnit ? dx >= 0.0f : dx > 0.0f;
    body->SetLocalRotation(facingRight ? engine::Quaternion::Identity()
                                       : engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    // The attack animations keep their own facing flag, which must match the body's rotation.
    if (AttackAnimationHeadbutt* headbutt = unitHeadbuttAnimation.Get())
        headbutt->facingRight = facingRight;
    if (AttackAnimationShoot* shoot = unitShootAnimation.Get()) shoot->facingRight = facingRight;
    if (AttackAnimationKnockback* knockback = unitKnockbackAnimation.Get())
        knockback->facingRight = facingRight;
}
