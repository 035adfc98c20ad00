/*
 * Stateless helpers that turn unusable input into a plain result, so that callers need no checks
 * of their own: a bad speed or count gives 0, and a list without live entries or a cast without a
 * heading gives null. The list helpers change the caller's list in place.
 */
#include "combat/weapons/BulletFlight.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "combat/Damageable.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"

namespace bullet_flight {

namespace {
// How far ahead of the bullet its casts look.
constexpr float kCastLength = 1.0f;
}  // namespace

float FlightTime(float distance, float speed, const engine::Component& bullet) {
    // Written as a negated comparison so that a speed that is not a number is caught along with
    // zero and negative ones.
    if (!(speed > 0.0f) || !std::isfinite(speed)) {
        engine::Log::Warning("Bullet on '" + bullet.name() + "' has no usable speed (" +
                             std::to_string(speed) + "); it arrives at once.");
        return 0.0f;
    }
    const float time = distance / speed;
    return std::isfinite(time) ? time : 0.0f;
}

int Count(float value) {
    constexpr float kLargest = 2147483520.0f;  // the largest float below 2^31
    // Converting a float outside int's range is undefined, and a value that is not a number fails
    // both comparisons, so either gives 0. Inside the range 2.9 gives 2 and -2.9 gives -2.
    if (!(value > -kLargest && value < kLargest)) return 0;
    return static_cast<int>(value);
}

void PurgeDestroyed(DamageableList& targets) {
    std::erase_if(targets, [](const engine::Ref<Damageable>& entry) { return !entry; });
}

void RemoveFirst(DamageableList& targets, const Damageable* target) {
    if (!target) return;
    const auto entry =
        std::find_if(targets.begin(), targets.end(),
                     [target](const engine::Ref<Damageable>& e) { return e.Get() == target; });
    if (entry != targets.end()) targets.erase(entry);
}

Damageable* FirstLive(DamageableList& targets) {
    const auto live = std::find_if(targets.begin(), targets.end(),
                                   [](const engine::Ref<Damageable>& entry) { return !!entry; });
    // Only the dead entries in front go: dead, A, dead becomes A, dead. With none alive the whole
    // list is emptied.
    targets.erase(targets.begin(), live);
    return targets.empty() ? nullptr : targets.front().Get();
}

Damageable* CastAhead(engine::Vector3 origin, engine::Vector3 heading, float radius) {
    const engine::Vector3 direction = heading.Normalized();
    if (direction == engine::Vector3::zero()) return nullptr;
    const std::optional<engine::RaycastHit> hit =
        radius > 0.0f ? engine::Physics::SphereCast(origin, radius, direction, kCastLength)
                      : engine::Physics::Raycast(origin, direction, kCastLength);
    if (!hit || !hit->collider) return nullptr;
    return hit->collider->sceneObject().GetComponent<Damageable>();
}

}  // namespace bullet_flight
