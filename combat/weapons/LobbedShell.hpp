#pragma once

#include <array>
#include <span>

#include "combat/DamageableDistance.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace engine {
class Collider;
class SceneObject;
class Transform;
}  // namespace engine

// What the lobbing weapons share: the shell's arc, the growing blast indicator and the blast's
// overlap, whose buffer each weapon keeps so that a blast allocates nothing.
namespace lobbed_shell {

// How far above the midpoint between muzzle and target the arc passes.
inline constexpr float kApexHeight = 10.0f;
// Seconds the indicator takes to grow to the blast's size.
inline constexpr float kIndicatorGrowth = 0.15f;
// Colliders one blast looks at.
inline constexpr int kBlastColliders = 50;
using BlastBuffer = std::array<engine::Collider*, kBlastColliders>;

// A path tween of the shell from where it is through the raised midpoint to `target`, on scaled
// time, with the Catmull-Rom curve of 10 points per segment.
engine::TweenHandle Lob(engine::SceneObject& shell, engine::Vector3 target, float duration);

// Shows the indicator at `at` with scale 1 and grows it to a uniform 2 x radius; the handle's
// completion is the moment the blast lands.
engine::TweenHandle GrowIndicator(engine::Transform& indicator, engine::Vector3 at, float radius);

// The damageables of the colliders in the sphere that can be damaged, each handed to `hit`
// (a collider without a Damageable is passed over). At most kBlastColliders colliders count.
template <class Hit>
void Blast(engine::Vector3 center, float radius, BlastBuffer& buffer, Hit&& hit);

namespace detail {
int Overlap(engine::Vector3 center, float radius, std::span<engine::Collider*> buffer);
Damageable* DamageableOf(engine::Collider* collider);
}  // namespace detail

template <class Hit>
void Blast(engine::Vector3 center, float radius, BlastBuffer& buffer, Hit&& hit) {
    const int found = detail::Overlap(center, radius, buffer);
    for (int i = 0; i < found; ++i) {
        Damageable* victim = detail::DamageableOf(buffer[static_cast<std::size_t>(i)]);
        if (victim && victim->CanBeDamaged()) hit(*victim);
    }
    // No pointer outlives the blast.
    for (int i = 0; i < found; ++i) buffer[static_cast<std::size_t>(i)] = nullptr;
}

}  // namespace lobbed_shell
