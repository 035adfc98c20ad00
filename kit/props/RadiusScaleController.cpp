/*
 * Drives a shader's circle and the sensor's scale from one animated radius. AnimateValues applies
 * the start value at once, then each tween step passes the radius to UpdateRadius and UpdateScale,
 * so both change together.
 */
#include "kit/props/RadiusScaleController.hpp"

#include "engine/tween/Tween.hpp"

int RadiusScaleController::PlayerRadiusProperty() {
    static const int id = engine::MaterialProperty::ToId("_PlayerRadius");
    return id;
}

void RadiusScaleController::OnCreate() {
    _meshRenderer = GetComponent<engine::MeshRenderer>();
    _radiusToScaleCurve.ClearKeys();
    _radiusToScaleCurve.AddKey(0.0f, 0.0f);
    // The keys map a radius to a uniform scale: a radius of 5 gives the sensor a scale of 7.8.
    _radiusToScaleCurve.AddKey(5.0f, 7.8f);
    _radiusToScaleCurve.AddKey(8.32f, 13.9f);
    _radiusToScaleCurve.AddKey(30.0f, 53.733734f);
    for (int i = 0; i < _radiusToScaleCurve.Length(); ++i)
        _radiusToScaleCurve.SmoothTangents(i, 0.5f);
}

void RadiusScaleController::OnDestroy() {
    _animationSequence.Kill();
}

void RadiusScaleController::AnimateValues(float startValue, float endValue) {
    // A run still in progress would go on writing its own radius over the new one.
    _animationSequence.Kill();
    UpdateRadius(startValue);
    UpdateScale(startValue);
    _animationSequence = engine::Tween::Sequence().Append(
        engine::Tween::Value<float>(startValue, endValue, _animationDuration, [this](float r) {
            UpdateRadius(r);
            UpdateScale(r);
        }));
    _animationSequence.SetTarget(this);
}

void RadiusScaleController::UpdateRadius(float radius) {
    if (!_meshRenderer) return;
    // The block is read back first so that the renderer's other property overrides survive the
    // write.
    _meshRenderer->GetPropertyBlock(_propertyBlock);
    _propertyBlock.SetFloat(PlayerRadiusProperty(), radius);
    _meshRenderer->SetPropertyBlock(_propertyBlock);
}

void RadiusScaleController::UpdateScale(float radius) {
    if (!sensorTransform) return;
    const float s = _radiusToScaleCurve.Evaluate(radius);
    sensorTransform->SetLocalScale({s, s, s});
}
