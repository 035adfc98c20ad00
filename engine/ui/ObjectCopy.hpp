#pragma once

namespace engine {

class SceneObject;
class Transform;

// A working copy of a live object with its children, under `parent` (or at the root of the
// original's scene), keeping the original's world position. An object spawned from a template is
// remade from it (SpawnCopy). Any other object is copied from what it holds now: names, tags,
// layers, active states, local placement and, of its components, the user-interface ones with
// their settings (rectangles, images, labels, buttons, canvas groups). A copied button's click
// event starts empty, and a button aimed at a graphic of the copied subtree aims at its copy.
// Logs and returns nullptr when the original is destroyed.
SceneObject* CopyObject(const SceneObject& original, Transform* parent);

}  // namespace engine
