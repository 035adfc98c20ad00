#pragma once

#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "engine/ui/RectTransform.hpp"

// The cover that closes over the screen while a scene loads: a mask whose scale grows to
// toScale to close and shrinks back to its own scale to open.
class TransitionView : public engine::Component {
public:
    // Holds the transition graphics; active only during a transition.
    engine::Ref<engine::SceneObject> transitionParent;
    engine::Ref<engine::RectTransform> transitionMask;
    float toScale = 1.0f;
    float duration = 1.0f;

    void OnCreate() override;

    // Closes the cover, then calls onComplete. Cancels an opening still waiting for its delay.
    void TransitionToHide(std::function<void()> onComplete = {});
    // After `delay` seconds of unscaled time, opens the cover, then calls onComplete.
    void TransitionToShow(float delay, std::function<void()> onComplete = {});

private:
    void Open(const std::function<void()>& onComplete);
    bool HasParts(const char* operation) const;

    engine::Vector3 _startScale = engine::Vector3::one();
    engine::TweenHandle _transitionTween;
    // The key of the delayed openings, so that closing can cancel them.
    char _reopeningKey = 0;
};
