#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Color.hpp"

namespace engine {

// Shader property names map to small integer ids, the same for the whole run, so code that sets
// a property often can resolve its name once.
class MaterialProperty {
public:
    // The id of a name, registering it on first use. An empty name is refused (logged) with -1.
    static int ToId(std::string_view name);
    // The id of a name already registered, or -1; never registers.
    static int Find(std::string_view name);
    // The name of an id, empty for an unknown id.
    static std::string_view NameOf(int id);
};

// Named float and colour values of shader properties: what a renderer overrides on top of its
// material, or what a material holds. Setting a property that is already there allocates nothing.
// Unset floats read as 0, unset colours as clear (0, 0, 0, 0).
class PropertyBlock {
public:
    void SetFloat(std::string_view name, float value) {
        SetFloat(MaterialProperty::ToId(name), value);
    }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(MaterialProperty::Find(name)); }
    float GetFloat(int id) const;
    bool HasFloat(std::string_view name) const { return HasFloat(MaterialProperty::Find(name)); }
    bool HasFloat(int id) const;
    bool TryGetFloat(int id, float& out) const;

    void SetColor(std::string_view name, Color value) {
        SetColor(MaterialProperty::ToId(name), value);
    }
    void SetColor(int id, Color value);
    Color GetColor(std::string_view name) const { return GetColor(MaterialProperty::Find(name)); }
    Color GetColor(int id) const;
    bool HasColor(std::string_view name) const { return HasColor(MaterialProperty::Find(name)); }
    bool HasColor(int id) const;
    bool TryGetColor(int id, Color& out) const;

    // Forgets every value (keeps the storage).
    void Clear();
    bool isEmpty() const { return _floats.empty() && _colors.empty(); }
    int floatCount() const { return static_cast<int>(_floats.size()); }
    int colorCount() const { return static_cast<int>(_colors.size()); }

    // Copies the values of other into this block, reusing this block's storage.
    void CopyFrom(const PropertyBlock& other);

private:
    struct FloatEntry {
        int id;
        float value;
    };
    struct ColorEntry {
        int id;
        Color value;
    };

    std::vector<FloatEntry> _floats;
    std::vector<ColorEntry> _colors;
};

}  // namespace engine
