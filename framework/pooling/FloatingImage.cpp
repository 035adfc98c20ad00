/*
 * Plays the icon popup: it starts tilted and enlarged, straightens and shrinks to normal size,
 * then fades. Initialization is the entry point; it resizes the image, starts the animation
 * through InitFloating and wraps the caller's completion so that the resizing is undone first. The
 * base class supplies the start, the fade and the ending.
 */
#include "framework/pooling/FloatingImage.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/Easing.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/RectTransform.hpp"

void FloatingImage::OnUpdate() {
    FloatingItem::OnUpdate();
    UpdateFloatingText();
}

void FloatingImage::InitFloating(engine::Vector3 startPos, float time, float,
                                 std::function<void()> onComplete) {
    BeginFloating(startPos);
    engine::Transform& self = transform();
    self.SetLocalRotation(engine::Quaternion::AngleAxis(engine::Random::Range(-30.0f, 30.0f),
                                                        engine::Vector3::down()));
    self.SetLocalScale({1.5f, 1.5f, 1.5f});

    // With time = 1 the shrink and the drift run from 0 to 1 s and the tilt is gone at 0.5 s. The
    // fade is appended after the shrink with its own delay, so it runs from 1.5 to 2 s: the popup
    // lives for twice `time`.
    _sequence =
        engine::Tween::Sequence()
            .Append(engine::Tween::Scale(self, 1.0f, time).SetEase(engine::Ease::InCirc))
            .Insert(0.0f, engine::Tween::LocalRotate(self, engine::Vector3::zero(), 0.5f * time))
            .Insert(0.0f, engine::Tween::LocalMoveAdditive(self, engine::Vector3::forward() * 0.15f,
                                                           time))
            .Append(FadeOut(0.5f * time).SetDelay(0.5f * time))
            .SetOwner(sceneObject())
            .OnComplete([this, onComplete = std::move(onComplete)] { Finish(onComplete); });
}

void FloatingImage::Initialization(engine::Vector3 startPos, float time,
                                   std::function<void()> onComplete, float size,
                                   const engine::Sprite* sprite) {
    engine::Image* image = targetImage.Get();
    engine::Ref<engine::RectTransform> rect =
        image ? image->GetComponent<engine::RectTransform>() : nullptr;
    // The size is remembered because the instance is reused. A width of 100 shown at size 1.5
    // becomes 150; left like that, the next such showing would start from 150 and give 225.
    const engine::Vector2 formerSize = rect ? rect->sizeDelta() : engine::Vector2{};
    if (rect && size > 0.0f) rect->SetSizeDelta(formerSize * size);

    InitFloating(startPos, time, 1.0f, [rect, formerSize, onComplete = std::move(onComplete)] {
        // The size goes back before onComplete runs, since that call may hand the popup to its
        // pool.
        if (engine::RectTransform* r = rect.Get()) r->SetSizeDelta(formerSize);
        if (onComplete) onComplete();
    });

    if (image) {
        image->sceneObject().SetActive(sprite != nullptr);
        if (sprite) image->sprite = sprite;
    }
}
