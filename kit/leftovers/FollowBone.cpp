/*
 * Stores the target's position minus its own at start, then subtracts that each update; the offset
 * does not turn with the target.
 */
#include "kit/leftovers/FollowBone.hpp"

void FollowBone::OnStart() {
    engine::Component::OnStart();
    if (const engine::Transform* t = target.Get())
        _posOffset = t->position() - transform().position();
}

void FollowBone::OnUpdate() {
    engine::Component::OnUpdate();
    const engine::Transform* t = target.Get();
    if (!t) return;
    transform().SetPositionAndRotation(t->position() - _posOffset, t->rotation());
}
