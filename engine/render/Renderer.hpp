#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/math/Color.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MaterialProperty.hpp"

namespace engine {

// Base of everything that would be drawn: the material it draws with, its per-renderer property
// overrides, and where it sorts. A disabled renderer is not drawn. State only.
//
// Property reads on a renderer give what it would draw with: its own property block's value when
// set, else its material's, else 0 (floats) or clear (colours).
class Renderer : public Component {
public:
    // The material shared with other renderers (content owns it); may be null.
    Material* sharedMaterial = nullptr;
    // Order within the sorting layer; higher draws later (on top).
    int sortingOrder = 0;

    const std::string& sortingLayerName() const { return _sortingLayerName; }
    // A name that is not a registered sorting layer is refused (logged); the layer stays.
    void SetSortingLayerName(std::string_view name);
    int sortingLayerValue() const { return _sortingLayerValue; }
    // True when a draws before (under) b: by sorting layer value, then by sorting order.
    static bool DrawsBefore(const Renderer& a, const Renderer& b);

    // This renderer's own copy of its material, made from the shared one on first use (and again
    // after the shared material was changed); the copy becomes the shared material. Null (logged)
    // without a material.
    Material* material();

    // Copies this renderer's overrides into out (empty when it has none).
    void GetPropertyBlock(PropertyBlock& out) const { out.CopyFrom(_block); }
    // Replaces this renderer's overrides with the block's values; an empty block removes them.
    void SetPropertyBlock(const PropertyBlock& block) { _block.CopyFrom(block); }
    bool HasPropertyBlock() const { return !_block.isEmpty(); }
    const PropertyBlock& propertyBlock() const { return _block; }

    // Shortcuts on the renderer's own block.
    void SetFloat(std::string_view property, float value) { _block.SetFloat(property, value); }
    void SetFloat(int id, float value) { _block.SetFloat(id, value); }
    float GetFloat(std::string_view property) const {
        return GetFloat(MaterialProperty::Find(property));
    }
    float GetFloat(int id) const;
    bool HasFloat(std::string_view property) const {
        return HasFloat(MaterialProperty::Find(property));
    }
    bool HasFloat(int id) const;
    void SetColor(std::string_view property, Color value) { _block.SetColor(property, value); }
    void SetColor(int id, Color value) { _block.SetColor(id, value); }
    Color GetColor(std::string_view property) const {
        return GetColor(MaterialProperty::Find(property));
    }
    Color GetColor(int id) const;
    bool HasColor(std::string_view property) const {
        return HasColor(MaterialProperty::Find(property));
    }
    bool HasColor(int id) const;

    // The box the renderer covers in the world: its local box carried through the transform.
    virtual Bounds bounds() const;
    // The box it covers around its own origin; a point by default.
    virtual Bounds localBounds() const { return {}; }

private:
    std::string _sortingLayerName = "Default";
    int _sortingLayerValue = 0;
    PropertyBlock _block;
    std::unique_ptr<Material> _instance;
};

}  // namespace engine
