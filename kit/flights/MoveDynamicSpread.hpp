/*
 * Declares a mover that overrides both base flights and shares one scatter and spin between them,
 * leaving the homing itself to the base class.
 */
#pragma once

#include "kit/flights/MoveDynamicBase.hpp"

// Throws the unit to a random point near the source, spinning, then flies it on.
class MoveDynamicSpread : public MoveDynamicBase {
public:
    MoveDynamicSpread() {
        _moveSpeed = 20.0f;
        _easeInOutPower = 1.5f;
    }

    engine::Vector3 sourceOffset;
    float spreadRadius = 1.0f;
    // Times the throw alone when the target moves, but the whole flight when the goal is a fixed
    // point.
    float spreadDuration = 1.0f;

    void DoAnimation(engine::Vector3 source, engine::Transform& target,
                     engine::Vector3 targetOffset, engine::SceneObject& unit,
                     std::function<void()> onComplete) override;
    void DoAnimation(engine::Vector3 source, engine::Vector3 targetPos, engine::SceneObject& unit,
                     std::function<void()> onComplete) override;

private:
    engine::Vector3 SpreadPoint(engine::Vector3 source) const;
    void Spin(engine::SceneObject& unit) const;
};
