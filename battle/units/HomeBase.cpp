/*
 * Plays the feedback for hits on the home base. Armour hits and health hits arrive through two
 * events of the player's health and meet in GetDamage, which spawns the number and starts one
 * sequence of tint, squash and shake. The sequence returns to the scale and position stored at
 * creation.
 */
#include "battle/units/HomeBase.hpp"

#include <cmath>
#include <string>

#include "combat/PlayerHealth.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/pooling/FloatingImageTextSpawner.hpp"

using engine::Ease;
using engine::Tween;

const int HomeBase::StrongTintFade = engine::MaterialProperty::ToId("_StrongTintFade");

void HomeBase::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _floating = resolver.Resolve<FloatingImageTextSpawner>();
    _playerHealth = resolver.Resolve<PlayerHealth>();
}

void HomeBase::OnCreate() {
    engine::Component::OnCreate();
    spriteRenderer = GetComponentInChildren<engine::SpriteRenderer>();
    propertyBlock = engine::PropertyBlock();
    // The rest pose must be stored before the first hit, because the feedback changes scale and
    // position and uses these values to come back.
    defaultScale = transform().localScale();
    defaultPosition = transform().localPosition();
}

void HomeBase::OnStart() {
    engine::Component::OnStart();
    if (PlayerHealth* health = _playerHealth.Get()) {
        _subscriptions += health->OnArmorDamaged.Connect(this, &HomeBase::GetDamage);
        _subscriptions += health->OnDamaged.Connect(this, &HomeBase::Damaged);
    }
}

void HomeBase::Damaged(Damageable*, const DamageType*, const TeamData*, float hitAmount) {
    GetDamage(hitAmount);
}

void HomeBase::SetTint(float value) {
    engine::SpriteRenderer* sprite = spriteRenderer.Get();
    if (!sprite) return;
    // Reading the block first keeps the sprite's other property values when the changed block is
    // written back.
    sprite->GetPropertyBlock(propertyBlock);
    propertyBlock.SetFloat(StrongTintFade, value);
    sprite->SetPropertyBlock(propertyBlock);
}

void HomeBase::GetDamage(float damage) {
    engine::Transform& base = transform();
    if (FloatingImageTextSpawner* floating = _floating.Get()) {
        // The number is rounded down, so a hit of 12.7 shows 12 and one of 0.4 shows 0.
        floating->Spawn(base.position() + engine::Vector3(0.0f, 2.0f, 0.0f),
                        std::to_string(static_cast<long long>(std::floor(damage))), nullptr,
                        engine::Color::white(), -1.0f);
    }
    auto tint = [this](float value) { SetTint(value); };
    // A joined tween runs beside the step appended before it: the squash goes with the fading
    // tint, and the shake with the return to the rest scale.
    currentSequence =
        Tween::Sequence()
            .Append(Tween::Value(0.0f, 1.0f, 0.05f, tint).SetEase(Ease::OutQuad))
            .Append(Tween::Value(1.0f, 0.0f, 0.1f, tint).SetEase(Ease::InQuad))
            .Join(Tween::Scale(base, engine::Vector3(damageSquashAmount, 1.1f, 1.0f), 0.05f)
                      .SetEase(Ease::OutQuad))
            // Hits close together overlap their shakes: each one swings about the rest position
            // and ends there, so the base never drifts.
            .AppendCall([this] { transform().SetLocalPosition(defaultPosition); })
            .Append(Tween::Scale(base, defaultScale, 0.1f).SetEase(Ease::OutQuad))
            .Join(Tween::ShakePosition(base, 0.15f, damageShakeStrength, 10, 90.0f, false))
            .SetOwner(*this);
}
