/*
 * Moves a puppet toward a goal in a chain of hops, each a tween sequence whose completion calls
 * PerformNextHop again. The chain ends when the goal is near enough or has been cleared. While
 * idle, a routine supplies random goals; HopToDestination stops that routine and sets a goal of
 * its own. Both share isMoving, which keeps the routine from starting a second chain during a hop.
 */
#include "kit/props/CutePuppetController.hpp"

#include <cmath>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/tween/Tween.hpp"

void CutePuppetController::OnStart() {
    // Read before the first hop, since the squash in CreateHopSequence is worked out from this
    // undistorted scale.
    _initScale = transform().localScale();
    if (enableIdleMovement) StartIdleMovement();
    if (visuals.empty()) return;
    // One index is drawn and only that visual is switched on; null entries are skipped.
    const int shown = engine::Random::Range(0, static_cast<int>(visuals.size()));
    for (int i = 0; i < static_cast<int>(visuals.size()); ++i)
        if (visuals[static_cast<std::size_t>(i)])
            visuals[static_cast<std::size_t>(i)]->SetActive(i == shown);
}

void CutePuppetController::OnDisable() {
    engine::StopAllRoutines(*this);
    currentSequence.Kill();
}

void CutePuppetController::StartIdleMovement() {
    _isIdle = true;
    _finalDestination.reset();
    // Stopping the earlier routine first keeps two idle loops from running side by side.
    engine::StopRoutine(idleCoroutine);
    idleCoroutine = engine::StartRoutine(*this, IdleMovement());
}

void CutePuppetController::StopIdleMovement() {
    _isIdle = false;
    engine::StopRoutine(idleCoroutine);
}

engine::Routine CutePuppetController::IdleMovement() {
    while (_isIdle) {
        if (!isMoving) {
            co_await engine::WaitForSeconds(idleMovementInterval);
            // Checked again because idling may have ended during the wait.
            if (_isIdle) {
                _finalDestination = GetRandomPositionInBounds();
                PerformNextHop();
            }
        }
        // Also reached while a hop is under way; without this pause the loop would spin without
        // ever giving the frame back.
        co_await engine::WaitForEndOfFrame();
    }
}

// The area fields hold a low and a high offset, not a size: a start x of 10 with idleAreaWidth
// (-2, 3) gives x from 8 to 13. The height pair does the same for z, and y stays at the start
// height.
engine::Vector3 CutePuppetController::GetRandomPositionInBounds() {
    const float x =
        engine::Random::Range(startPosition.x + idleAreaWidth.x, startPosition.x + idleAreaWidth.y);
    const float z = engine::Random::Range(startPosition.z + idleAreaHeight.x,
                                          startPosition.z + idleAreaHeight.y);
    return {x, startPosition.y, z};
}

void CutePuppetController::HopToDestination(engine::Vector3 finalDestination) {
    StopIdleMovement();
    _finalDestination = finalDestination;
    if (isMoving) {
        // The running hop must end first, or two sequences would move the same transform.
        currentSequence.Kill();
        isMoving = false;
    }
    PerformNextHop();
}

void CutePuppetController::PerformNextHop() {
    if (!_finalDestination) return;
    const engine::Vector3 here = transform().position();
    const engine::Vector3 goal = *_finalDestination;
    _remainingDistance = engine::Vector3::Distance(here, goal);
    if (_remainingDistance <= DESTINATION_THRESHOLD) {
        _finalDestination.reset();
        isMoving = false;
        // Arriving while idle begins a fresh wait before the next random goal.
        if (_isIdle) StartIdleMovement();
        return;
    }
    // The last hop lands on the goal itself; earlier ones cover maxHopDistance. With a limit of 3,
    // a goal 7 away is reached in hops of 3, 3 and 1, the first going 3/7 of the way.
    const engine::Vector3 target =
        _remainingDistance <= maxHopDistance
            ? goal
            : here + (goal - here) * (maxHopDistance / _remainingDistance);
    isMoving = true;
    ++_hops;
    currentSequence = CreateHopSequence(target).OnComplete([this] {
        // Cleared before the next call, which sets it again only if another hop is needed.
        isMoving = false;
        PerformNextHop();
    });
}

engine::TweenSequence CutePuppetController::CreateHopSequence(engine::Vector3 targetPosition) {
    engine::Transform& t = transform();
    const engine::Vector3 here = t.position();
    engine::Vector3 flat = targetPosition - here;
    flat.y = 0.0f;
    // Yaw is measured from +z toward +x, in degrees: a flat direction of (1, 0, 0) gives 90. A hop
    // with almost no level movement has no heading, so the present yaw is kept.
    const float yaw = flat.SqrMagnitude() > 1e-10f ? std::atan2(flat.x, flat.z) * 57.29577951308232f
                                                   : t.eulerAngles().y;
    // The top of the arc: from (0, 0, 0) to (2, 0, 0) with a hopHeight of 0.5 it is (1, 0.5, 0).
    const engine::Vector3 mid = (here + targetPosition) * 0.5f + engine::Vector3::up() * hopHeight;
    engine::TweenSequence sequence = engine::Tween::Sequence();
    sequence.Append(engine::Tween::Rotate(t, {0.0f, yaw, 0.0f}, 0.3f * hopDuration));
    sequence.Append(
        engine::Tween::Path(t, std::vector<engine::Vector3>{mid, targetPosition}, hopDuration)
            .SetEase(engine::Ease::InOutQuad));
    // rotationAmount counts whole turns, so 0.1 adds 36 degrees.
    sequence.Join(engine::Tween::LocalRotate(t, {0.0f, rotationAmount * 360.0f, 0.0f}, hopDuration,
                                             engine::RotateMode::EulerAngles)
                      .SetRelative()
                      .SetEase(engine::Ease::InOutQuad));
    // Two loops of half a hopDuration each stretch and then restore the scale within one hop.
    sequence.Join(
        engine::Tween::Scale(
            t, engine::Vector3{_initScale.x * 1.1f, _initScale.y * 0.9f, _initScale.z * 1.1f},
            0.5f * hopDuration)
            .SetLoops(2, engine::LoopType::BackAndForth));
    sequence.SetTarget(&t);
    return sequence;
}
