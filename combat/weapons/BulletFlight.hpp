#pragma once

#include <functional>
#include <memory>

#include "combat/DamageableDistance.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Component;
}

// What the simple bullets share: the shape of their timed flight and the clean-up of their
// target lists.
namespace bullet_flight {

// Called with the bullet's position when a shot is over.
using Completion = std::function<void(engine::Vector3)>;
// One list that a shot and all its ricochets fly down together, each hit taking its target off.
using SharedTargets = std::shared_ptr<DamageableList>;

// Seconds a bullet flies `distance` at `speed`. A bullet without a usable speed would hang in
// the air forever; it is logged and arrives at once.
float FlightTime(float distance, float speed, const engine::Component& bullet);

// A count given as a float, truncated; 0 for a value that is no number or out of range.
int Count(float value);

// Drops the entries whose object is gone, keeping the order of the others.
void PurgeDestroyed(DamageableList& targets);
// Drops the first entry naming `target`.
void RemoveFirst(DamageableList& targets, const Damageable* target);
// The first entry that still exists, after dropping the destroyed ones ahead of it; null for a
// list with none.
Damageable* FirstLive(DamageableList& targets);

// The Damageable on the object of the first collider a sphere (radius above 0) or a ray
// (radius 0) of length 1 meets from `origin` along `heading`, over all layers; null when that
// collider carries none or nothing is met.
Damageable* CastAhead(engine::Vector3 origin, engine::Vector3 heading, float radius);

}  // namespace bullet_flight
