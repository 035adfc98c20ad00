#pragma once

#include <functional>
#include <string>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class SceneObject;
class Transform;

// A named recipe for an object: the builder adds components, editor-set fields and children
// to a fresh object that is not awake yet; spawning then injects, creates and enables it.
struct ObjectTemplate {
    std::string name;
    std::function<void(SceneObject& root)> build;
};

// Spawns into the parent's scene, or the active scene when there is no parent. Logs and
// returns nullptr when the template has no builder or there is no scene.
SceneObject* Spawn(const ObjectTemplate& objectTemplate, const Vector3& position,
                   const Quaternion& rotation, Transform* parent = nullptr);
SceneObject* Spawn(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);

// A fresh spawn of the template `original` was spawned from, at the given world position and
// rotation, with the original's local scale, under the original's parent (so in its scene). It
// carries nothing else of the original: no routines, tweens, subscriptions or children added at
// run time. Logs and returns nullptr when the original was not spawned from a template or is
// destroyed (or going with a destroyed parent).
SceneObject* SpawnCopy(const SceneObject& original, const Vector3& position,
                       const Quaternion& rotation);

}  // namespace engine
