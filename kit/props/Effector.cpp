/*
 * Moves a prop through two tween sequences, one down into the ground and one back out. The sensor
 * callbacks each kill the running sequence and build a new one, and the completion callbacks flip
 * _isUnderground, which the next callback checks first. Targets come from the position and scale
 * saved in OnCreate, so an interrupted run does not shift where the next one ends.
 */
#include "kit/props/Effector.hpp"

#include "engine/core/Ref.hpp"
#include "engine/tween/Tween.hpp"

void Effector::OnCreate() {
    _originalPosition = transform().position();
    _originalScale = transform().localScale();
    _isUnderground = false;
}

void Effector::OnDestroy() {
    // The sequence's callbacks hold raw pointers to this object and its transform, so it must not
    // outlive them.
    _effectSequence.Kill();
}

engine::TweenHandle Effector::ScaleAxis(int axis, float to, float duration) {
    engine::Transform* t = &transform();
    return engine::Tween::To<float>(
               [t, axis] { return axis == 0 ? t->localScale().x : t->localScale().y; },
               [t, axis](float v) {
                   // The scale is read afresh at each step because the x and y tweens run at the
                   // same time; a saved copy would undo the other axis.
                   engine::Vector3 s = t->localScale();
                   (axis == 0 ? s.x : s.y) = v;
                   t->SetLocalScale(s);
               },
               to, duration)
        .SetTarget(t);
}

void Effector::OnEnterSensor(SensorTrigger&) {
    if (_isUnderground) return;
    _effectSequence.Kill();
    engine::Transform& t = transform();
    const float d = _jumpDuration;
    const engine::Vector3 up = engine::Vector3::up();
    // With d = 0.5 the hop takes 0.2 s and the fall 0.3 s, while the squash runs from 0.2 to 0.3 s
    // and the scale recovers by 0.5 s.
    _effectSequence =
        engine::Tween::Sequence()
            .Append(engine::Tween::Jump(t, _originalPosition + up * _jumpHeight, 0.5f * _jumpHeight,
                                        1, 0.4f * d)
                        .SetEase(_jumpEase))
            .Append(engine::Tween::Move(t, _originalPosition + up * _undergroundDepth, 0.6f * d)
                        .SetEase(_fallEase))
            .Insert(0.4f * d, ScaleAxis(1, 0.7f * _originalScale.y, 0.2f * d))
            .Insert(0.4f * d, ScaleAxis(0, 1.3f * _originalScale.x, 0.2f * d))
            .Insert(0.6f * d, engine::Tween::Scale(t, _originalScale, 0.4f * d))
            .SetTarget(&t)
            .OnComplete([this] { _isUnderground = true; });
}

void Effector::OnExitSensor(SensorTrigger&) {
    if (!_isUnderground) return;
    _effectSequence.Kill();
    engine::Transform& t = transform();
    const float d = _jumpDuration;
    const engine::Vector3 up = engine::Vector3::up();
    _effectSequence =
        engine::Tween::Sequence()
            .Append(engine::Tween::Move(t, _originalPosition + up * _jumpHeight, 0.4f * d)
                        .SetEase(_jumpEase))
            .Append(engine::Tween::Jump(t, _originalPosition, 0.3f * _jumpHeight, 1, 0.6f * d)
                        .SetEase(_fallEase))
            .Insert(0.8f * d, ScaleAxis(1, 0.6f * _originalScale.y, 0.1f * d))
            .Insert(0.8f * d, ScaleAxis(0, 1.4f * _originalScale.x, 0.1f * d))
            .Insert(0.9f * d, engine::Tween::Scale(t, _originalScale, 0.1f * d))
            .SetTarget(&t)
            .OnComplete([this] { _isUnderground = false; });
}
