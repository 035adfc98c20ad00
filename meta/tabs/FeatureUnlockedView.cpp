/*
 * Plays unlocked features one after another: the picture pops up, wobbles, flies to its target and
 * shrinks away. ShowNewFeature queues a request and starts the chain if none is playing. The chain
 * runs from StartNextAnimation through a delayed StartAnimation and FlyToTarget to OnVanished,
 * which removes the finished entry and starts the next or hides the view. The playing entry stays
 * at the front of the queue throughout, and _isAnimating stays true until the queue is empty.
 */
#include "meta/tabs/FeatureUnlockedView.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/math/Color.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/views/UIView.hpp"

namespace {

constexpr float kNameDelay = 0.2f;
constexpr float kNameDuration = 0.5f;
constexpr float kPopDuration = 0.25f;
constexpr float kWobbleStep = 0.15f;
constexpr float kWobbleDegrees = 15.0f;
constexpr float kGlowFade = 1.0f;

engine::Vector3 WorldPositionOf(engine::RectTransform& rect) {
    rect.SyncTransforms();
    return rect.transform().position();
}

// Fades from whatever alpha the image has when the tween starts. The accessors hold a bare image
// pointer, so the tween's owner is that image and not the view.
void FadeTo(engine::Image* image, float alpha) {
    if (!image) return;
    engine::Tween::To<float>([image] { return image->color.a; },
                             [image](float value) { image->color.a = value; }, alpha, kGlowFade)
        .SetUnscaled(true)
        .SetOwner(*image)
        .SetTarget(image);
}

}  // namespace

void FeatureUnlockedView::OnCreate() {
    Component::OnCreate();
    RecordStartPosition();
}

void FeatureUnlockedView::OnStart() {
    Component::OnStart();
    // A request made before the start is already playing; its own delayed show comes later.
    if (view && !_isAnimating) view->Hide(true);
}

void FeatureUnlockedView::OnEnable() {
    Component::OnEnable();
    if (engine::Button* button = continueButton.Get())
        _subscriptions +=
            button->OnClick.Connect(this, &FeatureUnlockedView::OnContinueButtonClicked);
}

void FeatureUnlockedView::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}

// Recorded only once: after a flight the picture rests at its target, and recording again would
// take that for the start.
void FeatureUnlockedView::RecordStartPosition() {
    if (_startRecorded || !itemImage) return;
    engine::RectTransform* rect = itemImage->rectTransform();
    _itemImageStartPosition = rect ? WorldPositionOf(*rect) : itemImage->transform().position();
    _startRecorded = true;
}

void FeatureUnlockedView::ShowNewFeature(const engine::Sprite* itemSprite,
                                         const std::string& itemName,
                                         TargetPositionName targetPositionName) {
    const auto index = static_cast<std::size_t>(targetPositionName);
    // A target outside the list is dropped like an empty entry.
    if (index >= targetPositions.size() || !targetPositions[index]) return;
    // Repeated here for a request that arrives before OnCreate; it does nothing once a position is
    // recorded.
    RecordStartPosition();
    // The target's position is taken at the request, so an entry that waits in the queue flies to
    // where the target was then.
    _newUnlockedItemData.push_back(
        {itemSprite, itemName, WorldPositionOf(*targetPositions[index].Get())});
    // While another feature plays, the entry just waits; OnVanished will reach it.
    if (!_isAnimating) StartNextAnimation();
}

void FeatureUnlockedView::StartNextAnimation() {
    if (_newUnlockedItemData.empty()) {
        _isAnimating = false;
        return;
    }
    _isAnimating = true;
    const NewUnlockedItemData& next = _newUnlockedItemData.front();
    if (itemImage) {
        // The previous flight left the picture at its target.
        itemImage->transform().SetPosition(_itemImageStartPosition);
        itemImage->sprite = next.ItemSprite;
        itemImage->preserveAspect = true;
    }
    if (itemNameText) itemNameText->text = next.ItemName;
    // Copied out of the queue entry, so the delayed call does not depend on a reference into the
    // queue.
    const engine::Vector3 target = next.ItemEndPosition;
    engine::Tween::InvokeLater(
        *this, kShowDelay,
        [target](FeatureUnlockedView& self) {
            if (self.view) self.view->Show(false);
            self.StartAnimation(target);
        },
        true);
}

void FeatureUnlockedView::StartAnimation(engine::Vector3 targetPosition) {
    if (itemNameText) {
        engine::Transform& name = itemNameText->transform();
        // Shrunk at once, not when the tween begins, or the name would stand at its old size
        // during the 0.2 second delay.
        name.SetLocalScale(engine::Vector3::zero());
        engine::Tween::Scale(name, 1.0f, kNameDuration)
            .SetDelay(kNameDelay)
            .SetEase(engine::Ease::OutBack)
            .SetUnscaled(true);
    }
    if (glowVfx) glowVfx->Play();
    // With no picture to animate, the step that ends the entry must still run, or _isAnimating
    // would stay true and later requests would only pile up.
    if (!itemImage) {
        OnVanished();
        return;
    }
    engine::Transform& picture = itemImage->transform();
    picture.SetLocalEulerAngles(engine::Vector3::zero());
    picture.SetLocalScale(engine::Vector3::zero());
    engine::Ref<FeatureUnlockedView> self(this);
    // The pop takes 0.25 seconds and the four wobble steps 0.15 each, so the flight is requested
    // after 0.85 seconds.
    engine::Tween::Sequence()
        .Append(engine::Tween::Scale(picture, 1.0f, kPopDuration).SetEase(engine::Ease::OutBack))
        .Append(engine::Tween::LocalRotate(picture, {0, 0, -kWobbleDegrees}, kWobbleStep))
        .Append(engine::Tween::LocalRotate(picture, {0, 0, 0}, kWobbleStep))
        .Append(engine::Tween::LocalRotate(picture, {0, 0, kWobbleDegrees}, kWobbleStep))
        .Append(engine::Tween::LocalRotate(picture, {0, 0, 0}, kWobbleStep))
        .SetUnscaled(true)
        .SetOwner(*this)
        .OnComplete([self, targetPosition] {
            if (self) self->FlyToTarget(targetPosition);
        });
}

void FeatureUnlockedView::FlyToTarget(engine::Vector3 targetPosition) {
    // Checked again because the picture may have gone while the sequence ran.
    if (!itemImage) {
        OnVanished();
        return;
    }
    engine::Transform& picture = itemImage->transform();
    engine::Ref<FeatureUnlockedView> self(this);
    engine::Tween::Move(picture, targetPosition, kFlyDuration)
        .SetDelay(kFlyDelay)
        .SetEase(engine::Ease::InOutQuad)
        .SetUnscaled(true)
        .OnComplete([self, &picture] {
            if (!self) return;
            // The glow fades while the picture shrinks. Only the shrink is waited for: its end
            // calls OnVanished, whether or not the one-second fade is done.
            FadeTo(self->bgGlowSpiral.Get(), 0.0f);
            engine::Tween::Scale(picture, 0.0f, kVanishDuration)
                .SetEase(engine::Ease::InBack)
                .SetUnscaled(true)
                .OnComplete([self] {
                    if (self) self->OnVanished();
                });
        });
}

void FeatureUnlockedView::OnVanished() {
    // Removes the entry that has just played. With A and B queued, A goes and B starts while
    // _isAnimating stays true, so a request made in between cannot start a second chain.
    if (!_newUnlockedItemData.empty()) _newUnlockedItemData.pop_front();
    if (!_newUnlockedItemData.empty()) {
        StartNextAnimation();
        return;
    }
    _isAnimating = false;
    if (view) view->Hide();
}

void FeatureUnlockedView::OnContinueButtonClicked() {
    if (view) view->Hide();
    // Brings back the glow that the flight faded to 0, so it is visible for the next feature.
    FadeTo(bgGlowSpiral.Get(), 1.0f);
}
