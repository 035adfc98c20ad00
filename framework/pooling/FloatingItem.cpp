/*
 * Drives a popup from its start to its end: BeginFloating resets the reused instance, a tween
 * sequence moves, turns and fades it, and Finish deactivates it and notifies the caller. Meanwhile
 * OnUpdate keeps it turned to the camera each frame. Derived popups build their own sequence from
 * the same start, fade and finish steps, and store it in _sequence so that the next start can stop
 * it.
 */
#include "framework/pooling/FloatingItem.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/Easing.hpp"
#include "engine/tween/Tween.hpp"

void FloatingItem::OnStart() {
    _camera = engine::Camera::main();
}

void FloatingItem::OnUpdate() {
    // On a first showing BeginFloating may run before OnStart has found a camera, and a camera may
    // also vanish later; both cases are made good here.
    if (!_targetCamera) _targetCamera = engine::Camera::main();
    HandleAlignment();
    HandleBillboard();
}

void FloatingItem::BeginFloating(const engine::Vector3& startPos) {
    // The old sequence is stopped before anything is reset, or it would go on moving and fading
    // the popup in its new showing.
    _sequence.Kill();
    sceneObject().SetActive(true);
    _targetCamera = _camera;
    transform().SetPosition(startPos);
    if (engine::CanvasGroup* canvas = targetCanvas.Get()) canvas->alpha = 1.0f;
}

engine::TweenHandle FloatingItem::FadeOut(float duration) {
    engine::Ref<engine::CanvasGroup> canvas = targetCanvas;
    // The empty delayed call takes up the fade's time, so a popup without a canvas ends as late as
    // one with it and its sequence still completes.
    if (!canvas) return engine::Tween::DelayedCall(duration, [] {});
    return engine::Tween::To<float>([canvas] { return canvas ? canvas->alpha : 0.0f; },
                                    [canvas](float alpha) {
                                        if (engine::CanvasGroup* group = canvas.Get())
                                            group->alpha = alpha;
                                    },
                                    0.0f, duration)
        .SetOwner(sceneObject());
}

void FloatingItem::Finish(const std::function<void()>& onComplete) {
    // The popup is ended first because onComplete may return it to a pool, after which it must not
    // be touched here.
    EndFloating();
    if (onComplete) onComplete();
}

void FloatingItem::InitFloating(engine::Vector3 startPos, float time, float strength,
                                std::function<void()> onComplete) {
    BeginFloating(startPos);
    // Maps strength 0.1 to 2 onto 0 to 1 and clamps the rest: 1.05 gives v = 0.5, so the popup
    // starts at scale 0.95, peaks at 1.4 and rises 2.15 units.
    const float v =
        strength < 0.1f ? 0.0f : std::clamp((std::min(strength, 2.0f) - 0.1f) / 1.9f, 0.0f, 1.0f);

    engine::Transform& self = transform();
    // The sideways offset is added to the position BeginFloating has just set, so it must come
    // after that call.
    engine::Vector3 local = self.localPosition();
    local.x += engine::Random::Range(-0.1f, 0.1f);
    self.SetLocalPosition(local);
    const float rx = engine::Random::Range(-5.0f, 5.0f);
    const float ry = engine::Random::Range(-5.0f, 5.0f);
    const float rz = engine::Random::Range(-15.0f, 15.0f);
    self.SetLocalEulerAngles({rx, ry, rz});
    const float startScale = 0.8f + 0.3f * v;
    self.SetLocalScale({startScale, startScale, startScale});

    // With time = 1 and v = 0.5 the popup grows until 0.15 s and settles until 0.25 s. The rise is
    // joined to the settling, so it runs from 0.15 to 0.55 s, and the fade follows until 0.75 s.
    // The shake is inserted at 0.25 s, as the settling ends, and lasts 0.2 s.
    _sequence =
        engine::Tween::Sequence()
            .Append(engine::Tween::Scale(self, 1.2f + 0.4f * v, 0.15f * time)
                        .SetEase(engine::Ease::OutBack))
            .Append(engine::Tween::Scale(self, 1.0f, 0.1f * time).SetEase(engine::Ease::InOutSine))
            .Join(engine::Tween::LocalMoveAdditive(self, {0.0f, 0.8f + 2.7f * v, 0.0f},
                                                   (0.3f + 0.2f * v) * time)
                      .SetEase(engine::Ease::OutExpo))
            .Append(FadeOut(0.2f * time).SetEase(engine::Ease::InQuad))
            .Insert(0.25f * time,
                    engine::Tween::ShakeRotation(self, 0.2f * time, {0.0f, 0.0f, 5.0f + 15.0f * v},
                                                 10, 90.0f, true))
            .SetOwner(sceneObject())
            .OnComplete([this, onComplete = std::move(onComplete)] { Finish(onComplete); });
}

void FloatingItem::HandleAlignment() {
    if (engine::Transform* part = movingPart.Get()) part->SetUp(transform().up());
}

void FloatingItem::HandleBillboard() {
    engine::Camera* camera = _targetCamera.Get();
    engine::Transform* face = billboard.Get();
    engine::Transform* part = movingPart.Get();
    if (!camera || !face || !part) return;
    _targetCameraRotation = camera->transform().rotation();
    // The look-at point lies one step from the moving part along the camera's view direction, not
    // at the camera itself, so popups across the screen share one facing. HandleAlignment has to
    // run first, because the part's up direction is used here.
    face->LookAt(part->position() + _targetCameraRotation * engine::Vector3::forward(),
                 _targetCameraRotation * part->up());
}

void FloatingItem::EndFloating() {
    sceneObject().SetActive(false);
}
