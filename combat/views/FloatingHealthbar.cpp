#include "combat/views/FloatingHealthbar.hpp"

#include <algorithm>

#include "combat/Damageable.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Easing.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Image.hpp"

void FloatingHealthbar::OnCreate() {
    engine::Component::OnCreate();
    _targetCamera = engine::Camera::main();
    SetCanvasShown(false);
    if (engine::Image* fill = healthFillImage.Get()) fill->SetFillAmount(0.0f);
}

void FloatingHealthbar::OnEnable() {
    engine::Component::OnEnable();
    if (Damageable* target = damageable.Get()) {
        _subscriptions += target->OnDamaged.Connect(this, &FloatingHealthbar::Damaged);
        _subscriptions += target->OnHealthEnd.Connect(this, &FloatingHealthbar::HealthEnd);
    }
}

void FloatingHealthbar::OnDisable() {
    _subscriptions.Clear();
    engine::Component::OnDisable();
}

void FloatingHealthbar::OnUpdate() {
    if (_fillElapsed < kFillDuration) {
        _fillElapsed += engine::Time::deltaTime();
        const float t = std::min(_fillElapsed / kFillDuration, 1.0f);
        if (engine::Image* fill = healthFillImage.Get())
            fill->SetFillAmount(_fillFrom +
                                (_fillTo - _fillFrom) * engine::Evaluate(engine::Ease::OutQuad, t));
    }
    if (!rotateToCamera) return;
    const engine::Camera* camera = _targetCamera.Get();
    if (!camera) return;
    engine::Transform& body = transform();
    const engine::Vector3 at = body.position();
    const engine::Vector3 eye = camera->transform().position();
    const engine::Transform* parent = body.parent();
    const engine::Quaternion parentRotation =
        parent ? parent->rotation() : engine::Quaternion::Identity();
    // Nothing the turn depends on has moved since it was made, and nobody turned the bar since:
    // it would come out the same, so it is not made again.
    if (_facing.valid && _facing.at == at && _facing.eye == eye &&
        _facing.parentRotation == parentRotation && _facing.local == body.localRotation())
        return;
    // Looking at the camera shows the bar's back; the half turn brings its front round.
    const bool looked = (eye - at).SqrMagnitude() >= kMinLookDistanceSq;
    body.LookAt(eye);
    body.Rotate({0.0f, 180.0f, 0.0f});
    // A bar standing on the camera does not look and keeps turning; that is not kept.
    _facing = {looked, at, eye, parentRotation, body.localRotation()};
}

void FloatingHealthbar::Damaged(Damageable* target, const DamageType*, const ::TeamData*, float) {
    SetCanvasShown(true);
    const engine::Image* fill = healthFillImage.Get();
    _fillFrom = fill ? fill->fillAmount : 0.0f;
    _fillTo = target ? target->NormalizedHealth() : 0.0f;
    _fillElapsed = 0.0f;
}

void FloatingHealthbar::HealthEnd(Damageable*, const ::TeamData*, float) {
    SetCanvasShown(false);
}

void FloatingHealthbar::SetCanvasShown(bool shown) {
    engine::SceneObject* bar = canvas.Get();
    if (bar && bar->active() != shown) bar->SetActive(shown);
}
