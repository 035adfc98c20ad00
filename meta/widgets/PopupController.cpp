/*
 * Picks a sprite and the icon's visibility for each kind of popup, then sends them all through
 * Show. Show grows the panel past its full size, settles it at 1 and schedules HidePopup, each
 * phase starting from the completion callback of the one before. Show and HidePopup both cancel
 * the pending hide and the panel's tweens first, so a call in the middle of a popup takes over
 * from it.
 */
#include "meta/widgets/PopupController.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/views/UIView.hpp"

// Popups run on unscaled time: they also show over a paused game.

void PopupController::OnStart() {
    if (view) view->Hide(true);
    HidePopup();
}

void PopupController::ShowImagePopup(const engine::Sprite* image) {
    if (!image) {
        engine::Log::Error(kMissingImage);
        return;
    }
    if (levelUpIconImage) levelUpIconImage->sceneObject().SetActive(false);
    Show(image);
}

void PopupController::ShowLevelUpPopup(const engine::Sprite* image, bool withIcon) {
    if (levelUpIconImage) levelUpIconImage->sceneObject().SetActive(withIcon);
    Show(image ? image : defaultLevelUpSprite);
}

void PopupController::ShowLuckyImagePopup(const engine::Sprite* image) {
    if (levelUpIconImage) levelUpIconImage->sceneObject().SetActive(false);
    Show(image ? image : defaultLuckySprite);
}

engine::Transform* PopupController::Panel() const {
    return popupPanel ? &popupPanel->transform() : nullptr;
}

void PopupController::Show(const engine::Sprite* image) {
    // A hide left from an earlier popup would otherwise cut this one short.
    _pendingHide.Kill();
    if (view) view->Show(false);
    engine::Transform* panel = Panel();
    if (!panel) {
        engine::Log::Error("PopupController on '" + name() + "' has no popup panel.");
        return;
    }
    popupPanel->SetActive(true);
    if (popupMainImage) popupMainImage->sprite = image;
    engine::Tween::KillOn(panel);
    panel->SetLocalScale(engine::Vector3::zero());
    if (particleEffect) particleEffect->Play();

    engine::Ref<PopupController> self(this);
    // With the defaults: 0.5 s up to 1.2, 0.2 s back to 1, a 1 s stay, then a 0.5 s shrink, 2.2 s
    // in all.
    engine::Tween::Scale(*panel, scaleUpSize, animationDuration)
        .SetEase(engine::Ease::OutBack)
        .SetUnscaled(true)
        .OnComplete([self, panel] {
            if (!self) return;
            engine::Tween::Scale(*panel, 1.0f, kSettleDuration)
                .SetEase(engine::Ease::InOutSine)
                .SetUnscaled(true)
                .OnComplete([self] {
                    if (!self) return;
                    self->_pendingHide = engine::Tween::InvokeLater(
                        *self.Get(), kHideDelay, &PopupController::HidePopup, true);
                });
        });
}

void PopupController::HidePopup() {
    _pendingHide.Kill();
    if (engine::Transform* panel = Panel()) {
        engine::Tween::KillOn(panel);
        engine::Ref<PopupController> self(this);
        engine::Tween::Scale(*panel, 0.0f, animationDuration)
            .SetEase(engine::Ease::InBack)
            .SetUnscaled(true)
            .OnComplete([self] {
                if (!self) return;
                // Switched off only here, once the shrink has ended, so that the shrink can be
                // seen.
                if (self->popupPanel) self->popupPanel->SetActive(false);
                if (self->levelUpIconImage) self->levelUpIconImage->sceneObject().SetActive(false);
            });
    }
    // Moves this object directly under its hierarchy's root, without waiting for the shrink; a
    // root is left alone, as it cannot be its own parent.
    engine::Transform& root = transform().root();
    if (&root != &transform()) transform().SetParent(&root);
}
