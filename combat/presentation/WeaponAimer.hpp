#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Transform;
}

class AttackerBase;

// Turns a weapon towards its attacker's attack direction and pulses it on every shot.
class WeaponAimer : public engine::Component {
public:
    // Editor-set; either may be missing, which skips the steps that need it.
    engine::Ref<AttackerBase> projectileAttacker;
    engine::Ref<engine::Transform> aimTransform;
    engine::Ref<engine::Transform> muzzlePointTransform;
    engine::Vector3 scaleOnShoot{1.2f, 1.2f, 1.2f};
    // Seconds of a whole pulse, half out and half back.
    float scaleDuration = 0.1f;

    engine::Transform* MuzzlePointTransform() const { return muzzlePointTransform.Get(); }

    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void OnAttacked();

    engine::Vector3 _initialScale = engine::Vector3::one();
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnection _attacked;
};
