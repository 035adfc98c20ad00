#pragma once

#include "engine/math/Vector2.hpp"
#include "kit/flights/MoveStaticBase.hpp"

// A timed flight along an arc through a raised, shifted midpoint.
class MoveStaticCurve : public MoveStaticBase {
public:
    engine::Vector2 xMoveRange{-0.5f, 0.5f};
    engine::Vector2 yMoveRange{1.8f, 2.0f};

    void DoAnimation(engine::Vector3 source, engine::Transform& target, engine::SceneObject& unit,
                     std::function<void()> onComplete) override;
    // The arc's raised midpoint; the sideways draw runs from the negated first bound.
    engine::Vector3 Midpoint(engine::Vector3 source, engine::Vector3 target) const;
};
