/*
 * Declares the prop's tunable motion and the one sequence and flag that both sensor callbacks
 * share.
 */
#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Easing.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "kit/props/IEffector.hpp"

// A prop that hops and sinks underground when the sensor reaches it, and pops back when left.
class Effector : public engine::Component, public IEffector {
public:
    float _jumpHeight = 2.0f;
    // Multiplied by the up vector, so it must be negative to end below the start; -2 sinks the
    // prop two units.
    float _undergroundDepth = -2.0f;
    // Length of the whole sequence in seconds, the same going down and coming back.
    float _jumpDuration = 0.5f;
    engine::Ease _jumpEase = engine::Ease::OutBack;
    engine::Ease _fallEase = engine::Ease::InQuad;

    void OnCreate() override;
    void OnDestroy() override;
    void OnEnterSensor(SensorTrigger& sensor) override;
    void OnExitSensor(SensorTrigger& sensor) override;
    bool IsUnderground() const { return _isUnderground; }

private:
    engine::TweenHandle ScaleAxis(int axis, float to, float duration);

    engine::TweenSequence _effectSequence;
    engine::Vector3 _originalPosition;
    engine::Vector3 _originalScale{1.0f, 1.0f, 1.0f};
    bool _isUnderground = false;
};
