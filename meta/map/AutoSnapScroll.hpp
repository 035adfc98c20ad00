#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/ui/ScrollRect.hpp"

// A horizontal scroll that, once let go slowly enough, glides to the nearest of evenly spaced
// steps: free, then waiting for the release, then snapping, then free again.
class AutoSnapScroll : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> scrollRect;
    int totalSteps = 5;
    // Content units per second below which a scroll counts as settling.
    float snapBelowSpeed = 10.0f;
    float snapSmoothTime = 0.1f;
    float snapThreshold = 0.1f;
    engine::Event<> OnSnapComplete;

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    // Steps at i / (steps - 1); a single step stands at 0; none for 0 or fewer.
    void SetSteps(int steps);
    void SnapToNearestStep();
    // The nearest step; the earlier of two equally near; the position itself without steps.
    float FindNearestSnap(float currentPosition) const;
    void OnBeginScroll() {}
    void OnEndScroll() { _checkForSnap = true; }

    const std::vector<float>& SnapPositions() const { return _snapPositions; }
    bool IsDragging() const { return _isDragging; }
    bool IsSnapping() const { return _isSnapping; }
    bool IsWaitingForSnap() const { return _checkForSnap; }

private:
    void OnScroll(engine::Vector2 position);

    bool _isDragging = false;
    std::vector<float> _snapPositions;
    bool _isSnapping = false;
    bool _checkForSnap = false;
    float _velocity = 0.0f;
    // Where the last snapping step put the scroll, so its own move is not taken for a scroll.
    float _ownPosition = -1.0f;
    bool _ownMove = false;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
