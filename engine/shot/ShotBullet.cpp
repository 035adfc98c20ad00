/*
 * Moves a bullet by its velocity while it is in flight and, on release, returns it to its owner's
 * pool or destroys it.
 */
#include "engine/shot/ShotBullet.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/shot/PatternShot.hpp"

namespace engine {

void ShotBullet::Release(SceneObject& bullet) {
    ShotBullet* flying = bullet.GetComponent<ShotBullet>();
    if (!flying) {
        Destroy(&bullet);
        return;
    }
    if (!flying->_inFlight) return;
    // Cleared before the hand-over, so a repeated Release returns early and cannot pool the object
    // twice.
    flying->_inFlight = false;
    if (PatternShot* shot = flying->_owner.Get())
        shot->TakeBack(*flying);
    else
        Destroy(&bullet);
}

void ShotBullet::OnUpdate() {
    if (!_inFlight || Time::frameCount() <= _releasedInFrame) return;
    Transform& moved = transform();
    moved.SetPosition(moved.position() + _velocity * Time::deltaTime());
}

}  // namespace engine
