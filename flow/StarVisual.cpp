/*
 * Lights, darkens or blinks one star by tweening the alpha of its image. The image is also the
 * tweens' target, so each state change can first kill whatever fade or blink is still running on
 * it.
 */
#include "flow/StarVisual.hpp"

#include "engine/tween/Tween.hpp"

namespace {

// The star's alpha towards `alpha`; unscaled, as the card screen is shown while time stands.
engine::TweenHandle FadeAlpha(engine::Image& image, float alpha, float duration) {
    engine::Ref<engine::Image> ref(image);
    return engine::Tween::To<float>([ref] { return ref ? ref->color.a : 0.0f; },
                                    [ref](float value) {
                                        // The reference is tested at each step, so a tween with no
                                        // image left writes nothing.
                                        if (ref) ref->color.a = value;
                                    },
                                    alpha, duration)
        .SetTarget(&image)
        .SetOwner(image)
        .SetUnscaled(true);
}

}  // namespace

void StarVisual::SetActive(bool on) {
    engine::Image* image = activeRenderer.Get();
    if (!image) return;
    engine::Tween::KillOn(image);
    image->SetEnabled(on);
    if (on) FadeAlpha(*image, 1.0f, kFadeDuration);
}

void StarVisual::SetAsTarget() {
    engine::Image* image = activeRenderer.Get();
    if (!image) return;
    engine::Tween::KillOn(image);
    image->SetEnabled(true);
    engine::Ref<engine::Image> ref(image);
    // The blink starts only after the fade has reached 0.5, so it swings between 0.5 and 1, one
    // second each way, until the next state change kills it.
    FadeAlpha(*image, kTargetAlpha, kFadeDuration).OnComplete([ref] {
        if (engine::Image* target = ref.Get())
            FadeAlpha(*target, 1.0f, kBlinkLeg)
                .SetEase(engine::Ease::InSine)
                .SetLoops(-1, engine::LoopType::BackAndForth);
    });
}
