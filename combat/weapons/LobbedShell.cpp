/*
 * Turns a shell's flight and a blast's marker into tweens whose handles go back to the caller, and
 * keeps the physics query and component lookup behind the header's Blast template.
 */
#include "combat/weapons/LobbedShell.hpp"

#include <vector>

#include "combat/Damageable.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/tween/Tween.hpp"

namespace lobbed_shell {

engine::TweenHandle Lob(engine::SceneObject& shell, engine::Vector3 target, float duration) {
    engine::Transform& body = shell.transform();
    const engine::Vector3 start = body.position();
    // The height is added to the midpoint, not to the higher end: from (0, 1, 0) to (10, 1, 0) the
    // apex is (5, 11, 0).
    const engine::Vector3 apex = (start + target) * 0.5f + engine::Vector3::up() * kApexHeight;
    // The path starts where the shell stands, so the muzzle is the curve's first point.
    return engine::Tween::Path(body, {apex, target}, duration,
                               engine::PathOptions{engine::PathType::CatmullRom});
}

engine::TweenHandle GrowIndicator(engine::Transform& indicator, engine::Vector3 at, float radius) {
    indicator.sceneObject().SetActive(true);
    indicator.SetPosition(at);
    // The reset drops whatever size an earlier growth left, so the tween starts from 1; a radius
    // of 3 ends at scale 6.
    indicator.SetLocalScale(engine::Vector3::one());
    return engine::Tween::Scale(indicator, 2.0f * radius, kIndicatorGrowth);
}

namespace detail {

int Overlap(engine::Vector3 center, float radius, std::span<engine::Collider*> buffer) {
    return engine::Physics::OverlapSphereInto(center, radius, buffer);
}

Damageable* DamageableOf(engine::Collider* collider) {
    return collider ? collider->GetComponent<Damageable>() : nullptr;
}

}  // namespace detail

}  // namespace lobbed_shell
