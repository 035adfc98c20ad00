#pragma once

#include "combat/WeaponAnimationBase.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// A catapult's throw: the lever swings up over the attack delay, the body shudders, the bomb
// leaves the cup for half a second of real time and the lever swings back.
class WeaponAnimationCatapult : public WeaponAnimationBase {
public:
    // Editor-set.
    engine::Ref<engine::Transform> lever;
    engine::Ref<engine::SceneObject> bomb;
    engine::Ref<engine::Transform> body;

    void Animate(Damageable* targetDamageable, float attackTime) override;
    void ResetAnimation() override;

private:
    void Release();
    void LowerLever();
};
