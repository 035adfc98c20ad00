#pragma once

#include "combat/WeaponAnimationBase.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// A crossbow's shot: the bow turns about its z axis to face the target over the attack delay,
// the body shudders and the arrow is out of sight for half a second of real time.
class WeaponAnimationCrossbow : public WeaponAnimationBase {
public:
    // Editor-set.
    engine::Ref<engine::Transform> bow;
    engine::Ref<engine::SceneObject> arrow;
    engine::Ref<engine::Transform> body;

    void OnStart() override;
    // Without a target nothing happens.
    void Animate(Damageable* targetDamageable, float attackTime) override;
    void ResetAnimation() override;

    // The bow's angle about z, in degrees, that faces a target in that direction from the bow.
    static float AimAngle(engine::Vector3 fromBow);

private:
    void Release();

    engine::Quaternion _bowRot = engine::Quaternion::Identity();
};
