#include "framework/animation/LoadingCircleAnimation.hpp"

#include "engine/core/Log.hpp"
#include "engine/tween/Tween.hpp"

namespace QuarNel::Feel {

void LoadingCircleAnimation::OnStart() {
    StartAnimation();
}

void LoadingCircleAnimation::StartAnimation() {
    Spin(firstCircle.Get(), variableRotationDuration, variableEaseType);
    Spin(secondCircle.Get(), uniformRotationDuration, uniformEaseType);
}

void LoadingCircleAnimation::StopAnimation() {
    if (auto* circle = firstCircle.Get()) engine::Tween::KillOn(&circle->transform());
    if (auto* circle = secondCircle.Get()) engine::Tween::KillOn(&circle->transform());
}

void LoadingCircleAnimation::Spin(engine::RectTransform* circle, float duration,
                                  engine::Ease ease) {
    if (!circle) return;
    // By a whole turn through the angles, not the shortest way (which would not turn at all);
    // each loop carries on from where the last one ended.
    engine::Tween::LocalRotate(circle->transform(), engine::Vector3{0.0f, 0.0f, -360.0f}, duration,
                               engine::RotateMode::EulerAngles)
        .SetRelative()
        .SetEase(ease)
        .SetLoops(-1, engine::LoopType::Incremental);
}

void LoadingCircleAnimation::OnValidate() const {
    if (!firstCircle || !secondCircle)
        engine::Log::Warning("LoadingCircleAnimation on '" + name() + "' misses a circle.");
}

}  // namespace QuarNel::Feel
