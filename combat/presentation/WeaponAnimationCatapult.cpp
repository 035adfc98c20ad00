/*
 * Animate swings the lever up over the attack time, and the end of that tween calls Release, which
 * shakes the body, hides the bomb and sends the lever back. ResetAnimation stops a swing and
 * starts the way back from wherever the lever is.
 */
#include "combat/presentation/WeaponAnimationCatapult.hpp"

#include "combat/presentation/WeaponReappearance.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

namespace {
constexpr engine::Vector3 kRaised{70.0f, 0.0f, 0.0f};
constexpr float kLowerSeconds = 0.5f;
constexpr float kShakeSeconds = 0.2f;
constexpr engine::Vector3 kShakeStrength{0.025f, 0.025f, 0.025f};
}  // namespace

void WeaponAnimationCatapult::Animate(Damageable*, float attackTime) {
    engine::Transform* arm = lever.Get();
    // The release hangs on the swing's completion, so without a lever there is no shake and no
    // hidden bomb either.
    if (!arm) return;
    // The swing outlives neither the lever nor this animation.
    engine::Ref<WeaponAnimationCatapult> self(*this);
    engine::Tween::LocalRotate(*arm, kRaised, attackTime)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self] {
            if (WeaponAnimationCatapult* animation = self.Get()) animation->Release();
        });
}

void WeaponAnimationCatapult::Release() {
    // Body and bomb are optional separately: a missing one drops just its own effect.
    if (engine::Transform* frame = body.Get())
        engine::Tween::ShakeScale(*frame, kShakeSeconds, kShakeStrength, 10, 90.0f, true);
    weapon_presentation::HideForAWhile(*this, bomb);
    LowerLever();
}

// A swing still under way would fight the way back, so it ends here.
void WeaponAnimationCatapult::ResetAnimation() {
    if (engine::Transform* arm = lever.Get()) engine::Tween::KillOn(arm);
    LowerLever();
}

void WeaponAnimationCatapult::LowerLever() {
    // The way back ends at zero local rotation, not at a recorded pose, so zero is the lever's
    // rest position.
    if (engine::Transform* arm = lever.Get())
        engine::Tween::LocalRotate(*arm, engine::Vector3::zero(), kLowerSeconds);
}
