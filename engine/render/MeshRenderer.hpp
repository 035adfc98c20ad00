#pragma once

#include "engine/render/Renderer.hpp"

namespace engine {

// A three-dimensional model as it would be drawn; the mesh itself is not modelled, only the box it
// fills around its origin (a unit cube unless content says otherwise).
class MeshRenderer : public Renderer {
public:
    Bounds meshBounds{Vector3::zero(), {0.5f, 0.5f, 0.5f}};

    Bounds localBounds() const override { return meshBounds; }
};

// A model deformed by a skeleton; for the game only its material and box matter.
class SkinnedMeshRenderer : public Renderer {
public:
    Bounds meshBounds{Vector3::zero(), {0.5f, 0.5f, 0.5f}};

    Bounds localBounds() const override { return meshBounds; }
};

}  // namespace engine
