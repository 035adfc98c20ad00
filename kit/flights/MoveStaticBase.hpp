#pragma once

#include <functional>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector3.hpp"

// A timed flight to where the target stands when it starts. The unit stays alive: the caller
// destroys it on completion.
class MoveStaticBase {
public:
    virtual ~MoveStaticBase() = default;

    float duration = 1.0f;

    virtual void DoAnimation(engine::Vector3 source, engine::Transform& target,
                             engine::SceneObject& unit, std::function<void()> onComplete);
};
