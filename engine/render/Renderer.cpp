/*
 * Settles what a renderer draws with and where it sorts. Property reads ask the renderer's own
 * block first and fall back to sharedMaterial, which material() may have replaced with a private
 * copy held in _instance. The layer's name and value are stored together, so DrawsBefore compares
 * integers without a lookup.
 */
#include "engine/render/Renderer.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/SortingLayers.hpp"

namespace engine {

void Renderer::SetSortingLayerName(std::string_view name) {
    const int value = SortingLayers::ValueOf(name);
    if (value < 0) {
        Log::Warning("Sorting layer '" + std::string(name) + "' does not exist; '" + this->name() +
                     "' stays on '" + _sortingLayerName + "'.");
        return;
    }
    _sortingLayerName.assign(name);
    _sortingLayerValue = value;
}

bool Renderer::DrawsBefore(const Renderer& a, const Renderer& b) {
    if (a._sortingLayerValue != b._sortingLayerValue)
        return a._sortingLayerValue < b._sortingLayerValue;
    return a.sortingOrder < b.sortingOrder;
}

Material* Renderer::material() {
    // The copy is reused only while sharedMaterial still points at it; after another material is
    // assigned, the next call copies that one.
    if (_instance && sharedMaterial == _instance.get()) return _instance.get();
    if (!sharedMaterial) {
        Log::Warning("Renderer on '" + name() + "' has no material.");
        return nullptr;
    }
    auto copy = std::make_unique<Material>(*sharedMaterial);
    copy->name = sharedMaterial->name + " (Instance)";
    // Destroys any earlier copy, so a pointer obtained before sharedMaterial was changed must not
    // be kept.
    _instance = std::move(copy);
    sharedMaterial = _instance.get();
    return _instance.get();
}

float Renderer::GetFloat(int id) const {
    float value = 0.0f;
    if (_block.TryGetFloat(id, value)) return value;
    return sharedMaterial ? sharedMaterial->GetFloat(id) : 0.0f;
}

bool Renderer::HasFloat(int id) const {
    return _block.HasFloat(id) || (sharedMaterial && sharedMaterial->HasFloat(id));
}

Color Renderer::GetColor(int id) const {
    Color value = Color::clear();
    if (_block.TryGetColor(id, value)) return value;
    return sharedMaterial ? sharedMaterial->GetColor(id) : Color::clear();
}

bool Renderer::HasColor(int id) const {
    return _block.HasColor(id) || (sharedMaterial && sharedMaterial->HasColor(id));
}

Bounds Renderer::bounds() const {
    const Bounds local = localBounds();
    const Transform& t = transform();
    const Vector3 min = local.Min();
    const Vector3 max = local.Max();
    Bounds world{t.TransformPoint(min), Vector3::zero()};
    // Bits 0, 1 and 2 of corner choose max over min for x, y and z: corner 5 is max.x, min.y,
    // max.z. Corner 0 already seeded the box. All eight are needed because a rotation can make any
    // corner the outermost.
    for (int corner = 1; corner < 8; ++corner) {
        const Vector3 p{(corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                        (corner & 4) ? max.z : min.z};
        world.Encapsulate(t.TransformPoint(p));
    }
    return world;
}

}  // namespace engine
