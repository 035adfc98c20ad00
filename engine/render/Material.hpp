#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/render/MaterialProperty.hpp"

namespace engine {

// A material asset: named float and colour shader properties, the main colour ("_Color") and the
// main texture's tiling. Content owns shared materials and renderers point at them; a renderer
// that needs its own copy asks for it (Renderer::material). Copying a material copies its values.
class Material {
public:
    static constexpr std::string_view kColorProperty = "_Color";

    std::string name;
    // Which shader would draw it; informational.
    std::string shaderName;
    Vector2 mainTextureScale{1.0f, 1.0f};
    Vector2 mainTextureOffset{0.0f, 0.0f};

    Material() = default;
    explicit Material(std::string materialName) : name(std::move(materialName)) {}

    void SetFloat(std::string_view property, float value) { _properties.SetFloat(property, value); }
    void SetFloat(int id, float value) { _properties.SetFloat(id, value); }
    // 0 when unset.
    float GetFloat(std::string_view property) const { return _properties.GetFloat(property); }
    float GetFloat(int id) const { return _properties.GetFloat(id); }
    bool HasFloat(std::string_view property) const { return _properties.HasFloat(property); }
    bool HasFloat(int id) const { return _properties.HasFloat(id); }

    void SetColor(std::string_view property, Color value) { _properties.SetColor(property, value); }
    void SetColor(int id, Color value) { _properties.SetColor(id, value); }
    // Clear (0, 0, 0, 0) when unset.
    Color GetColor(std::string_view property) const { return _properties.GetColor(property); }
    Color GetColor(int id) const { return _properties.GetColor(id); }
    bool HasColor(std::string_view property) const { return _properties.HasColor(property); }
    bool HasColor(int id) const { return _properties.HasColor(id); }

    // The main colour; white until set.
    Color color() const;
    void SetColor(Color value) { _properties.SetColor(kColorProperty, value); }

    const PropertyBlock& properties() const { return _properties; }

private:
    PropertyBlock _properties;
};

}  // namespace engine
