#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Easing.hpp"
#include "engine/ui/RectTransform.hpp"

namespace QuarNel::Feel {

// A loading spinner of two circles, each turning a full turn clockwise per loop, for ever.
class LoadingCircleAnimation : public engine::Component {
public:
    engine::Ref<engine::RectTransform> firstCircle;
    engine::Ref<engine::RectTransform> secondCircle;
    float uniformRotationDuration = 4.0f;
    float variableRotationDuration = 4.0f;
    engine::Ease variableEaseType = engine::Ease::InOutSine;
    engine::Ease uniformEaseType = engine::Ease::InOutSine;

    void OnStart() override;

    void StartAnimation();
    void StopAnimation();
    void OnValidate() const;

private:
    static void Spin(engine::RectTransform* circle, float duration, engine::Ease ease);
};

}  // namespace QuarNel::Feel
