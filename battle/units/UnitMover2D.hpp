#pragma once

#include "battle/units/EnemyMoverBase.hpp"
#include "battle/units/UnitSensor2D.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

class AttackAnimationHeadbutt;
class AttackAnimationKnockback;
class AttackAnimationShoot;
class CombatUnit;
class Damageable;
class UnitController;
class WaveSpawner;

namespace engine {
class Transform;
}

// The lane mover of a lane unit. Every frame it keeps the unit inside its bounds, walks it
// toward the first target of its sensor's list until it stands within its stop distances, or,
// without a target, along its lane to the end of its path; it raises the attack-position flag
// when the unit stands in position. Distances are world units, speeds world units per second.
class UnitMover2D : public EnemyMoverBase {
public:
    // Movers update after the unit's sensor and before its controller and attacker.
    static constexpr int kExecutionOrder = -30;
    // Global speed factor.
    static constexpr float SpeedMultiplierConstant = 1.5f;

    // Editor-set.
    float moveSpeed = 1.0f;
    // Fixed speed across the main axis.
    float moveSpeedSecondary = 1.0f;
    engine::Vector2 stopDistanceToTarget{2.0f, 0.5f};
    // Per-unit random spread of the stop tolerances.
    engine::Vector2 stopDistanceRandomness{1.0f, 1.0f};
    // End of the path on the main axis.
    float xOrYToStop = 1.0f;
    engine::Vector2 yLimits{-3.0f, 3.0f};
    engine::Vector2 xLimits{-3.0f, 3.0f};
    // The main axis is x (true) or y (false).
    bool moveHorizontally = true;
    // Without it the unit never moves without a target.
    bool canMoveOutOrInwards = true;
    // Player units advance towards larger coordinates; set when the unit starts.
    bool isMovingOutwards = false;
    // Turn the body towards the target.
    bool lookTowardsTarget = false;
    engine::Ref<engine::Transform> unitBodyTransform;
    // Their facing follows the body; found among the children at start when missing.
    engine::Ref<AttackAnimationHeadbutt> unitHeadbuttAnimation;
    engine::Ref<AttackAnimationShoot> unitShootAnimation;
    engine::Ref<AttackAnimationKnockback> unitKnockbackAnimation;
    // Return to the front line (a y value) before anything else.
    bool returnToFront = false;
    float frontlineThresholdY = 5.0f;
    float returnSpeedMultiplier = 2.0f;
    // Always move along the lane direction, die at autoDestroyThreshold (a y value).
    bool moveLinear = false;
    float autoDestroyThreshold = 20.0f;
    // Roam between random points of the spawner's boss movement zone.
    bool moveRandomWithinZone = false;
    float randomTargetReachedDistance = 0.1f;
    // Aim at the nearest point of the target's collider box instead of its centre.
    bool checkBoundaryForPositioning = false;
    // Keep advancing until forceAdvanceTargetXY (main axis) is passed, targets or not.
    bool forceAdvanceTillTargetReached = false;
    float forceAdvanceTargetXY = 0.0f;
    // Depth from the main-axis position: PositionMin..PositionMax maps onto minZ..maxZ.
    bool enableZOffsetControl = true;
    float minZ = -0.1f;
    float maxZ = 0.1f;
    float PositionMin = -4.0f;
    float PositionMax = 13.0f;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;
    void OnUpdate() override;

    void Freeze() override;
    void Unfreeze() override;

    bool MoveHorizontally() const { return moveHorizontally; }
    // The first entry of the held target list; null when it is empty.
    Damageable* CurrentTarget() const;
    const SharedDamageableList& CurrentTargets() const { return _currentTargets; }
    // The stop tolerances drawn for this unit when it started.
    engine::Vector2 StopDistance() const { return _stopDistanceToTarget; }
    // Turns the body towards the current target: a player unit faces right when the target is
    // at or right of it, an enemy only when it is strictly right of it.
    void SetLookRotation();

protected:
    // The movement steps, called by the per-frame step and by each other; variants override
    // them.
    virtual bool HasDamageableTarget() const;
    virtual bool IsOutsideBoundary() const;
    virtual bool ShouldForceAdvance() const;
    virtual void MovementBackWithinBoundary(float speed);
    virtual void MovementWithNoTarget(float speed);
    virtual void MovementWithActiveTarget(float speed);
    virtual void Move(float speed, engine::Vector3 moveDir, bool clampToBounds);

    // Position on the main axis.
    float Coordinate() const;
    // Right or left (horizontal movers), up or down (vertical ones), by the side.
    engine::Vector3 LaneDirection() const;
    // A random point of the boss movement zone is in use.
    bool RoamsZone() const;
    // Draws a new random point once the current one is reached.
    void RenewRandomPoint();

    engine::Ref<UnitSensor2D> _unitSensor;
    engine::Ref<UnitController> _unitController;
    engine::Ref<Damageable> _damageable;
    engine::Ref<WaveSpawner> _waveSpawner;
    engine::Ref<CombatUnit> _combatUnit;
    // The last list announced by the sensor, held with the unit controller.
    SharedDamageableList _currentTargets;
    engine::Vector2 _stopDistanceToTarget;
    engine::Vector3 _targetRandomPosition;
    engine::Vector3 _lastTargetPosition{0.0f, -100.0f, 0.0f};

private:
    struct Limits {
        float minX, maxX, minY, maxY;
    };
    Limits CurrentLimits() const;
    void ApplyDepthOffset();
    void PruneTargets();
    void OnTargetLocked(const SharedDamageableList& targets);
    void OnTargetUnlocked();

    // Made in OnStart; they end with the mover.
    engine::ScopedConnections _subscriptions;
};
