#pragma once

#include "combat/WeaponAnimationBase.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// A log roller's launch: the base shudders and the log is out of sight for half a second of real
// time. It has no pose to reset.
class LogRollerVFX : public WeaponAnimationBase {
public:
    // Editor-set.
    engine::Ref<engine::Transform> logBase;
    engine::Ref<engine::SceneObject> logRoller;

    void Animate(Damageable* targetDamageable, float attackTime) override;
    void ResetAnimation() override {}
};
