/*
 * Declares the component that ties the drawn radius to the sensor's size, with forward and reverse
 * runs between 0 and MAX_RADIUS.
 */
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/AnimationCurve.hpp"
#include "engine/render/MaterialProperty.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/tween/TweenHandle.hpp"

// Grows or shrinks the sensor with the circle a shader draws around it, so the two match.
class RadiusScaleController : public engine::Component {
public:
    // Matches the last key of the curve set up in OnCreate; a larger radius would lie past the
    // keyed range.
    static constexpr float MAX_RADIUS = 30.0f;
    static int PlayerRadiusProperty();

    // Not owned; while it is null the circle still animates and the scaling is skipped.
    engine::Transform* sensorTransform = nullptr;
    // Seconds for a whole run, whatever the distance between its two values.
    float _animationDuration = 1.0f;

    void OnCreate() override;
    void OnDestroy() override;

    void AnimateRadiusAndScale() { AnimateValues(0.0f, MAX_RADIUS); }
    void ReverseAnimation() { AnimateValues(MAX_RADIUS, 0.0f); }
    void AnimateValues(float startValue, float endValue);
    void UpdateRadius(float radius);
    void UpdateScale(float radius);
    const engine::AnimationCurve& RadiusToScaleCurve() const { return _radiusToScaleCurve; }

private:
    engine::PropertyBlock _propertyBlock;
    engine::MeshRenderer* _meshRenderer = nullptr;
    engine::TweenSequence _animationSequence;
    engine::AnimationCurve _radiusToScaleCurve;
};
