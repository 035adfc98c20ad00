/*
 * Snaps a horizontal scroll to a step by running a small state machine on flags. OnScroll arms
 * _checkForSnap once the scroll is slow, OnUpdate waits until the pointer is up, and
 * SnapToNearestStep then moves the scroll a little per frame until it is close enough.
 */
#include "meta/map/AutoSnapScroll.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/MathUtil.hpp"

void AutoSnapScroll::OnStart() {
    Component::OnStart();
    // Replaces any steps set before the start with totalSteps.
    SetSteps(totalSteps);
}

void AutoSnapScroll::OnEnable() {
    Component::OnEnable();
    if (engine::ScrollRect* scroll = scrollRect.Get())
        _subscriptions += scroll->OnValueChanged.Connect(this, &AutoSnapScroll::OnScroll);
}

void AutoSnapScroll::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}

void AutoSnapScroll::SetSteps(int steps) {
    _snapPositions.clear();
    if (steps <= 0) return;
    _snapPositions.resize(static_cast<std::size_t>(steps), 0.0f);
    // One step has nowhere to spread: it stands at the start.
    if (steps == 1) return;
    // Five steps give 0, 0.25, 0.5, 0.75 and 1.
    for (int i = 0; i < steps; ++i)
        _snapPositions[static_cast<std::size_t>(i)] =
            static_cast<float>(i) / static_cast<float>(steps - 1);
}

float AutoSnapScroll::FindNearestSnap(float currentPosition) const {
    if (_snapPositions.empty()) return currentPosition;
    float nearest = _snapPositions.front();
    float best = std::fabs(nearest - currentPosition);
    for (float position : _snapPositions) {
        const float distance = std::fabs(position - currentPosition);
        // The strict comparison settles ties: at 0.375, both 0.25 and 0.5 are 0.125 away, and 0.25
        // is kept.
        if (distance < best) {
            best = distance;
            nearest = position;
        }
    }
    return nearest;
}

void AutoSnapScroll::OnScroll(engine::Vector2 position) {
    // The echo of a snapping step is swallowed once; otherwise the last step of a glide could arm
    // the next one.
    if (_ownMove && std::fabs(position.x - _ownPosition) < 1e-4f) {
        _ownMove = false;
        return;
    }
    _ownMove = false;
    const engine::ScrollRect* scroll = scrollRect.Get();
    if (!_isDragging && scroll && std::fabs(scroll->velocity().x) < snapBelowSpeed)
        _checkForSnap = true;
}

void AutoSnapScroll::OnUpdate() {
    _isDragging = engine::Input::GetPointerDown();
    if (_checkForSnap && !engine::Input::GetPointerDown() && !engine::Input::GetPointer()) {
        _isSnapping = true;
        SnapToNearestStep();
    }
}

void AutoSnapScroll::SnapToNearestStep() {
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll) return;
    const float current = scroll->horizontalNormalizedPosition();
    const float target = FindNearestSnap(current);
    const float next =
        engine::SmoothDamp(current, target, _velocity, snapSmoothTime, engine::Time::deltaTime());
    scroll->SetHorizontalNormalizedPosition(next);
    _ownPosition = scroll->horizontalNormalizedPosition();
    _ownMove = true;
    if (std::fabs(next - target) < snapThreshold) {
        // Listeners run before the flags are cleared, so IsSnapping() and IsWaitingForSnap() still
        // read true inside them.
        OnSnapComplete.Raise();
        _isSnapping = false;
        _checkForSnap = false;
        _velocity = 0.0f;
    }
}
