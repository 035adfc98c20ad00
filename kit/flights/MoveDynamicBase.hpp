#pragma once

#include <functional>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector3.hpp"

// A flight into a moving target (homing) or to a fixed point. It keeps no per-flight state, so
// one asset serves any number of flights at once. The unit is destroyed at the end.
class MoveDynamicBase {
public:
    enum class LerpCurve { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3 };
    using Curve = std::function<float(float)>;

    virtual ~MoveDynamicBase() = default;

    float _moveSpeed = 20.0f;
    LerpCurve _lerpCurve = LerpCurve::Linear;
    float _easeInOutPower = 1.5f;

    // Homes from source onto target + targetOffset, read anew each frame. A target destroyed
    // before arrival ends the flight without completion.
    virtual void DoAnimation(engine::Vector3 source, engine::Transform& target,
                             engine::Vector3 targetOffset, engine::SceneObject& unit,
                             std::function<void()> onComplete);
    virtual void DoAnimation(engine::Vector3 source, engine::Vector3 targetPos,
                             engine::SceneObject& unit, std::function<void()> onComplete);

    static Curve GetLerpCurve(LerpCurve curve, float power);
    static const Curve& Linear();

protected:
    // The homing steps from the unit's current place, bound to the unit's life.
    void Home(engine::Transform& target, engine::Vector3 targetOffset, engine::SceneObject& unit,
              std::function<void()> onComplete);
};
