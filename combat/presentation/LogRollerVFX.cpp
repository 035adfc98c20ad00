/*
 * Plays the launch as two independent effects, a scale shake and a hide. Neither uses the target
 * or the attack time.
 */
#include "combat/presentation/LogRollerVFX.hpp"

#include "combat/presentation/WeaponReappearance.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

void LogRollerVFX::Animate(Damageable*, float) {
    if (engine::Transform* base = logBase.Get())
        engine::Tween::ShakeScale(*base, 0.2f, engine::Vector3{0.25f, 0.25f, 0.25f}, 10, 90.0f,
                                  true);
    weapon_presentation::HideForAWhile(*this, logRoller);
}
