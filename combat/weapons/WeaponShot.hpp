#pragma once

#include <string>
#include <string_view>

#include "combat/DamageableDistance.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Transform;
}

class AttackerBase;
class DamageableSensorBase;
class Stat;

// What the weapon attackers share: their range test, their critical roll and the making of a
// bullet at the muzzle.
namespace weapon_shot {

// The fixed factor of a critical hit of these attackers.
inline constexpr float kCriticalFactor = 5.0f;

// `candidates` := the sensed targets whose squared distance from `origin` (null: the sensor
// itself) is strictly below range², in the sensor's order; empty without a sensor.
void GatherInRange(DamageableSensorBase* sensor, float range, DamageableList& candidates,
                   const engine::Transform* origin = nullptr);
// Whether a sensed target is strictly within range of `origin` (null: the sensor itself).
bool AnyInRange(DamageableSensorBase* sensor, float range, const engine::Transform* origin);
// A uniform draw in [0, 1] not above the chance; never without a chance stat.
bool RollCritical(const Stat* critStat);
// Where the attacker's shots leave: its muzzle, or the attacker itself without one.
engine::Vector3 MuzzlePosition(const AttackerBase& attacker);
const engine::Transform& MuzzleOrSelf(const AttackerBase& attacker);

// "<kind> on '<object>'", for the log lines of a shooting attacker.
inline std::string OwnerLabel(std::string_view kind, const engine::Component& owner) {
    return std::string(kind) + " on '" + owner.name() + "'";
}

// A bullet made from the template at `position`, unturned, active; null (logged, and the object
// gone) when there is no template or it carries no T. The owner names the attacker in the log
// lines; its label is made only for them, so a shot makes no string.
template <class T>
T* SpawnBullet(const engine::ObjectTemplate* prefab, engine::Vector3 position,
               std::string_view ownerKind, const engine::Component& owner) {
    if (!prefab) {
        engine::Log::Warning(OwnerLabel(ownerKind, owner) + " has no bullet template.");
        return nullptr;
    }
    engine::SceneObject* object = engine::Spawn(*prefab, position, engine::Quaternion::Identity());
    if (!object) return nullptr;
    T* bullet = object->GetComponent<T>();
    if (!bullet) {
        engine::Log::Warning(OwnerLabel(ownerKind, owner) + ": the bullet template '" +
                             prefab->name + "' carries no bullet of the kind it fires.");
        engine::Destroy(object);
    }
    return bullet;
}

}  // namespace weapon_shot
