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

}  // namespace engine
