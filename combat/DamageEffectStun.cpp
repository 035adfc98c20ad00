/*
 * Holds a unit still for the length of a stun and sends it on its way afterwards. Applying takes
 * the mover's full speed share, holds or replaces the animation and freezes the mover; completing
 * undoes the mover's part. Several stuns may overlap, so the unit is set moving again only when
 * the base class's stack count shows none left. The mover, animator and effects component are
 * looked up in OnStart, and each may be missing.
 */
#include "combat/DamageEffectStun.hpp"

#include <algorithm>

#include "combat/Damageable.hpp"
#include "combat/EffectsFx.hpp"
#include "combat/ISlowableMover.hpp"
#include "engine/core/Scene.hpp"
#include "engine/di/Resolver.hpp"

namespace {
constexpr float kResumeFade = 0.1f;
}  // namespace

void DamageEffectStun::Inject(engine::Resolver& resolver) {
    _damageable = resolver.Resolve<Damageable>();
}

void DamageEffectStun::OnStart() {
    _mover = GetComponent<ISlowableMover>();
    _animator = GetComponentInChildren<engine::AnimationStatePlayer>();
    _effectsFx = GetComponentInChildren<EffectsFx>();
}

void DamageEffectStun::OnEffectApplied(engine::Vector3 from, float effectValue,
                                       float effectDuration,
                                       const engine::ObjectTemplate* effectVFX,
                                       const DamageEffectType* damageEffectType,
                                       Callback onEffectApplied, Callback onEffectEnd) {
    // The value serves only as an on switch: any amount above 0 stuns fully, since the speed share
    // below is a fixed 1.
    if (effectValue <= 0.0f || effectDuration <= 0.0f) return;
    engine::SceneObject* visual =
        SpawnFollowingVFX(effectVFX, effectVFXHolder.Get(), effectDuration);
    DamageEffectBase::OnEffectApplied(from, effectValue, effectDuration, visual, damageEffectType,
                                      std::move(onEffectApplied), std::move(onEffectEnd));
    // Without a mover only the books, the animation and the fade remain.
    ISlowableMover* mover = _mover.Get();
    if (mover) mover->LowerSpeed(1.0f);
    if (engine::AnimationStatePlayer* animator = _animator.Get()) {
        if (animate) {
            animator->Play(effectClip);
        } else if (engine::ClipState* state = animator->currentState();
                   state && state->isPlaying()) {
            // Only a state that is playing is held, by setting its speed to 0; with no current
            // state there is nothing to stop.
            state->speed = 0.0f;
        }
    }
    // This freeze gets its own duration here and is not ended in OnEffectComplete.
    if (EffectsFx* fx = _effectsFx.Get()) fx->FreezeFor(effectDuration);
    if (mover) mover->Freeze();
}

void DamageEffectStun::OnEffectComplete(float effectValue,
                                        engine::Ref<engine::SceneObject> effectVFX,
                                        const DamageEffectType* damageEffectType,
                                        Callback onEffectEnd) {
    DamageEffectBase::OnEffectComplete(effectValue, effectVFX, damageEffectType,
                                       std::move(onEffectEnd));
    ISlowableMover* mover = _mover.Get();
    if (mover) mover->RestoreSpeed(1.0f);
    if (engine::SceneObject* visual = effectVFX.Get()) engine::Destroy(visual);
    // Everything below drives the mover. The base call and the removal of the visual come before
    // this exit, so they also happen for a target that has no mover.
    if (!mover) return;
    // With a second stun still running the stack is above 0, so neither the animation speed nor
    // the movement is resumed yet.
    if (effectStack <= 0) {
        mover->SetCurrentAnimationSpeed();
        const Damageable* target = _damageable.Get();
        // A target that died while stunned, or whose Damageable is gone, must not walk or attack
        // again.
        if (target && target->CurrentHealth() > 0.0f) {
            if (mover->withinPlayerProximity())
                mover->RaiseWithinPlayerProximity(true);
            else
                mover->ResumeMovement(kResumeFade);
        }
    }
    // Stands outside the stack test, so each completed stun makes one Unfreeze call for the one
    // Freeze call it made when applied.
    mover->Unfreeze();
}

void DamageEffectStun::OnDeath() {
    DamageEffectBase::OnDeath();
    if (engine::Transform* holder = effectVFXHolder.Get()) holder->sceneObject().SetActive(false);
}
