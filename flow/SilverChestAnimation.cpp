/*
 * Drops a closed chest image into place, plays an optional animation, then shows the open sprite
 * and fades it out. Control passes by callbacks from OpenChest to OnLanded to OnOpened, each
 * carrying its run number, and a callback whose number no longer equals _run stops there. OnStart
 * has to come before OpenChest, as it records the place where the drop ends.
 */
#include "flow/SilverChestAnimation.hpp"

#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "framework/animation/AnimationBase.hpp"

void SilverChestAnimation::OnStart() {
    engine::Component::OnStart();
    engine::Image* image = chestImage.Get();
    if (!image) return;
    _defaultPos = image->transform().position();
    image->SetEnabled(false);
}

void SilverChestAnimation::FadeTo(engine::Image& image, float alpha, float duration) {
    engine::Image* target = &image;
    // The image is set as the target so that KillOn(image) in OpenChest can end a fade still in
    // progress.
    engine::Tween::To<float>([target] { return target->color.a; },
                             [target](float a) { target->color.a = a; }, alpha, duration)
        .SetTarget(target)
        .SetOwner(image);
}

void SilverChestAnimation::OpenChest() {
    engine::Image* image = chestImage.Get();
    if (!image) return;
    const int run = ++_run;
    engine::Transform& chest = image->transform();
    // Two calls are needed because the fade runs on the image and the drop on its transform.
    engine::Tween::KillOn(image);
    engine::Tween::KillOn(&chest);

    image->SetEnabled(true);
    FadeTo(*image, 1.0f, kAppearFade);
    chest.SetPosition(chest.position() + engine::Vector3(0.0f, kDropHeight, 0.0f));
    image->sprite = closeChestSprite;
    engine::Tween::Move(chest, _defaultPos, kDropDuration)
        .OnComplete([self = engine::Ref<SilverChestAnimation>(this), run] {
            if (self) self->OnLanded(run);
        });
}

void SilverChestAnimation::OnLanded(int run) {
    if (run != _run) return;
    // Without an animation the chest opens as soon as it lands.
    if (!animationBase) {
        OnOpened(run);
        return;
    }
    animationBase->DoAnimation(transform(), [self = engine::Ref<SilverChestAnimation>(this), run] {
        if (self) self->OnOpened(run);
    });
}

void SilverChestAnimation::OnOpened(int run) {
    if (run != _run) return;
    engine::Image* image = chestImage.Get();
    if (!image) return;
    image->sprite = openChestSprite;
    FadeTo(*image, 0.0f, kOpenFade);
    engine::Tween::InvokeLater(
        *this, kOpenFade,
        [run](SilverChestAnimation& self) {
            // If run 2 starts within the 1.2 seconds after run 1 opened, run 1's timer finds _run
            // at 2 and leaves the image on.
            if (run != self._run) return;
            if (engine::Image* chestImage = self.chestImage.Get()) chestImage->SetEnabled(false);
        },
        true);
}
