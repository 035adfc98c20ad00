#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of object layers (0..31) as a bitmask; queries take one to pick what they can hit.
struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}

    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    // The mask of the given layer numbers; numbers outside 0..31 are logged and left out.
    static LayerMask Of(std::initializer_list<int> layers);
    template <class... L>
    static LayerMask Of(L... layers) {
        return Of({static_cast<int>(layers)...});
    }
    // The mask of the named layers (Layers::NameToLayer); unknown names are logged and left out.
    static LayerMask Named(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value >> layer & 1u) != 0;
    }
    constexpr bool IsEmpty() const { return value == 0; }

    constexpr LayerMask operator|(LayerMask other) const { return LayerMask(value | other.value); }
    constexpr LayerMask operator&(LayerMask other) const { return LayerMask(value & other.value); }
    constexpr LayerMask operator~() const { return LayerMask(~value); }
    constexpr bool operator==(const LayerMask&) const = default;
};

// The project's layer names. Layer 0 is "Default"; content names the others at boot.
class Layers {
public:
    static constexpr int kCount = 32;

    // The layer with that name, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer; empty for an unnamed or out-of-range layer.
    static std::string_view LayerToName(int layer);
    // Names a layer (an empty name clears it). Refused and logged for a layer outside 0..31 or
    // a name another layer already has.
    static bool SetName(int layer, std::string_view name);
    // Back to only "Default" on layer 0 (tests and reboots).
    static void Reset();
};

}  // namespace engine
