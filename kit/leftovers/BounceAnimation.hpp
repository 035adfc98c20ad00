#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Easing.hpp"
#include "engine/tween/TweenHandle.hpp"

// An endless bounce of the local height, back and forth, starting after a small random delay.
class BounceAnimation : public engine::Component {
public:
    static constexpr float kMaxStartDelay = 0.2f;

    float moveDist = 100.0f;
    float duration = 0.2f;
    engine::Ease moveEase = engine::Ease::OutQuad;

    void OnStart() override;
    const engine::TweenHandle& bounceTween() const { return _bounceTween; }

private:
    engine::TweenHandle _bounceTween;
};
