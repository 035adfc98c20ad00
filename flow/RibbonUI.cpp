/*
 * Plays a banner in and out with tweens, around places that are remembered once. OnStart or the
 * first Show, whichever comes first, records them; Show starts from them again, and Hide slides
 * the parent to moveTo.
 */
#include "flow/RibbonUI.hpp"

#include <utility>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

void RibbonUI::OnStart() {
    engine::Component::OnStart();
    // If Show came first, the banner is already up: recording now could catch the icon in
    // mid-move, and the line below would switch the banner off.
    if (_remembered) return;
    Remember();
    if (parent) parent->sceneObject().SetActive(false);
}

void RibbonUI::Remember() {
    _remembered = true;
    if (iconImage) _iconImagePos = iconImage->localPosition();
    if (parent) _parentPos = parent->position();
}

void RibbonUI::Show(bool autoHide, std::function<void()> onComplete) {
    // A banner shown before its first frame takes its places from now.
    if (!_remembered) Remember();
    if (parent) {
        parent->sceneObject().SetActive(true);
        // An earlier Hide left the parent at moveTo.
        parent->SetPosition(_parentPos);
    }
    if (ribbonImage) {
        ribbonImage->SetLocalScale({0.0f, 1.0f, 1.0f});
        engine::Tween::Scale(*ribbonImage, engine::Vector3{1.0f, 1.0f, 1.0f}, 0.25f)
            .SetEase(engine::Ease::OutBack);
    }
    if (contextText) {
        contextText->SetLocalScale(engine::Vector3::zero());
        engine::Tween::Scale(*contextText, 1.0f, 0.25f)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(0.1f);
    }
    if (resultText) {
        resultText->SetLocalScale(engine::Vector3::zero());
        engine::Tween::Scale(*resultText, 1.0f, 0.25f)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(0.2f);
    }
    if (iconImage) {
        // The move below is relative, so without this reset each Show would lift the icon another
        // 180 units.
        iconImage->SetLocalPosition(_iconImagePos);
        engine::Tween::LocalMoveAdditive(*iconImage, {0.0f, 180.0f, 0.0f}, 0.25f)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(0.25f);
    }
    if (!autoHide) return;
    engine::Tween::InvokeLater(
        *this, kAutoHideDelay,
        [onComplete = std::move(onComplete)](RibbonUI& self) mutable {
            self.Hide(std::move(onComplete));
        },
        true);
}

void RibbonUI::Hide(std::function<void()> onHidden) {
    // The reference to self covers a banner destroyed during the slide; onHidden is then not
    // called.
    auto finish = [self = engine::Ref<RibbonUI>(this), onHidden = std::move(onHidden)] {
        if (!self) return;
        if (self->deactiveOnHide && self->parent) self->parent->sceneObject().SetActive(false);
        if (onHidden) onHidden();
    };
    // With nothing to slide or nowhere to go, the banner finishes at once, and onHidden runs
    // before Hide returns.
    if (!parent || !moveTo) {
        finish();
        return;
    }
    engine::Tween::Move(*parent, moveTo->position(), 0.5f).OnComplete(std::move(finish));
}
