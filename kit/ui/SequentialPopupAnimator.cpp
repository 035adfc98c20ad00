/*
 * Shrinks all present elements to zero at once, then lets delayed tweens grow them back.
 */
#include "kit/ui/SequentialPopupAnimator.hpp"

#include "engine/math/Easing.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/Tween.hpp"

void SequentialPopupAnimator::TriggerAnimation() {
    for (std::size_t i = 0; i < SequentialElements.size(); ++i) {
        engine::Transform* element = SequentialElements[i].Get();
        // A missing element keeps its time slot: at delay 0.1, element 2 starts at 0.2 even if
        // element 1 is gone.
        if (!element) continue;
        element->SetLocalScale(engine::Vector3::zero());
        engine::Tween::Scale(*element, engine::Vector3::one(), PopupAnimationTime)
            .SetDelay(PopupAnimationDelay * static_cast<float>(i))
            .SetEase(engine::Ease::OutElastic);
    }
}
