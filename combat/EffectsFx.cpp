/*
 * Shows status effects on a sprite by writing single floats into its renderer's property block.
 * Every setter ends in SetFade, and the timed effects pass through FadeFor, which raises a fade to
 * 1 at once and schedules its return to 0. OnStart has to find the renderer first, since SetFade
 * does nothing without one.
 */
#include "combat/EffectsFx.hpp"

#include "combat/IFreezable.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tween.hpp"

const int EffectsFx::StrongTintFade = engine::MaterialProperty::ToId("_StrongTintFade");
const int EffectsFx::FrozenFade = engine::MaterialProperty::ToId("_FrozenFade");
const int EffectsFx::PoisonFade = engine::MaterialProperty::ToId("_PoisonFade");
const int EffectsFx::RainbowFade = engine::MaterialProperty::ToId("_RainbowFade");

void EffectsFx::OnStart() {
    _unitController = GetComponentInParent<IFreezable>();
    _renderer = GetComponentInChildren<engine::SpriteRenderer>();
    _block = engine::PropertyBlock();
}

void EffectsFx::SetStrongTintFade(float value) {
    SetFade(StrongTintFade, value);
}
void EffectsFx::SetPoisonFade(float value) {
    SetFade(PoisonFade, value);
}
void EffectsFx::SetFrozenFade(float value) {
    SetFade(FrozenFade, value);
}
void EffectsFx::SetRainbowFade(float value) {
    SetFade(RainbowFade, value);
}

void EffectsFx::PoisonFor(float duration) {
    FadeFor(PoisonFade, duration);
}

void EffectsFx::FreezeFor(float duration) {
    if (IFreezable* unit = _unitController.Get()) unit->FreezeFor(duration);
    FadeFor(FrozenFade, duration);
}

void EffectsFx::InvincibleFor(float duration) {
    FadeFor(RainbowFade, duration);
}

void EffectsFx::ResetAll() {
    _block = engine::PropertyBlock();
}

void EffectsFx::SetFade(int property, float value) {
    engine::SpriteRenderer* renderer = _renderer.Get();
    if (!renderer) return;
    // Reading the renderer's block first keeps the fades already set: a poison fade at 1 stays
    // when the frozen fade is written.
    renderer->GetPropertyBlock(_block);
    _block.SetFloat(property, value);
    renderer->SetPropertyBlock(_block);
}

void EffectsFx::FadeFor(int property, float duration) {
    SetFade(property, 1.0f);
    // The callback captures `this`, so the tween is given this component as its owner.
    engine::Tween::DelayedCall(
        duration, [this, property]() { SetFade(property, 0.0f); }, true)
        .SetOwner(*this);
}
