/*
 * Places the unit at the source and tweens it to a single reading of the target's position, so
 * later movement of the target is not followed.
 */
#include "kit/flights/MoveStaticBase.hpp"

#include <utility>

#include "engine/tween/Tween.hpp"

void MoveStaticBase::DoAnimation(engine::Vector3 source, engine::Transform& target,
                                 engine::SceneObject& unit, std::function<void()> onComplete) {
    unit.transform().SetPosition(source);
    engine::Tween::Move(unit.transform(), target.position(), duration)
        .OnComplete([done = std::move(onComplete)] {
            if (done) done();
        });
}
