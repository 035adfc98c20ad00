/*
 * Keeps the world offset measured at start and sets position and rotation from the target on each
 * update.
 */
#include "kit/leftovers/Follower.hpp"

#include "engine/math/Quaternion.hpp"

void Follower::OnStart() {
    engine::Component::OnStart();
    if (const engine::Transform* t = toFollow.Get())
        _offset = t->position() - transform().position();
}

void Follower::OnUpdate() {
    engine::Component::OnUpdate();
    const engine::Transform* t = toFollow.Get();
    if (!t) return;
    // Angles add per axis: a target at (0, 30, 0) with the default rotOffset gives (90, 30, 0).
    transform().SetPositionAndRotation(t->position() - _offset,
                                       engine::Quaternion::Euler(t->eulerAngles() + rotOffset));
}
