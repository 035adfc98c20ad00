/*
 * Declares the puppet's settings and the state its hop chain and idle routine share. The goal, the
 * moving flag and the idle flag together decide whether a finished hop leads to another hop, a new
 * idle wait or rest.
 */
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/tween/TweenHandle.hpp"

// A small creature that hops about an idle area, or toward a destination in hops of at most
// maxHopDistance.
class CutePuppetController : public engine::Component {
public:
    // A goal this close counts as reached, so no tiny last hop is made.
    static constexpr float DESTINATION_THRESHOLD = 0.1f;

    // Alternative looks, of which OnStart shows one at random.
    std::vector<engine::SceneObject*> visuals;
    float maxHopDistance = 3.0f;
    float hopDuration = 0.5f;
    float hopHeight = 0.5f;
    float rotationAmount = 0.1f;
    float idleMovementInterval = 0.5f;
    bool enableIdleMovement = false;
    // Lowest (x) and highest (y) offset from startPosition along the x axis.
    engine::Vector2 idleAreaWidth;
    engine::Vector2 idleAreaHeight;
    engine::Vector3 startPosition;

    void OnStart() override;
    void OnDisable() override;

    void HopToDestination(engine::Vector3 finalDestination);
    void StartIdleMovement();
    void StopIdleMovement();
    void PerformNextHop();
    engine::TweenSequence CreateHopSequence(engine::Vector3 targetPosition);
    engine::Vector3 GetRandomPositionInBounds();

    bool IsMoving() const { return isMoving; }
    int Hops() const { return _hops; }

private:
    engine::Routine IdleMovement();

    // The hop under way; HopToDestination and OnDisable kill it.
    engine::TweenSequence currentSequence;
    bool isMoving = false;
    engine::RoutineHandle idleCoroutine;
    engine::Vector3 _initScale{1.0f, 1.0f, 1.0f};
    // Empty when there is nowhere to go, and PerformNextHop then does nothing.
    std::optional<engine::Vector3> _finalDestination;
    float _remainingDistance = 0.0f;
    // Lets IdleMovement go on looping, and tells PerformNextHop to resume idling on arrival.
    bool _isIdle = false;
    int _hops = 0;
};
