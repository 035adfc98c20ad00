/*
 * Builds layer bit masks from numbers or names and keeps the table of layer names. The table is
 * shared by the whole program, and an empty entry marks an unnamed layer. Masks store bits alone,
 * so renaming a layer later leaves existing masks as they are.
 */
#include "engine/physics/LayerMask.hpp"

#include <array>

#include "engine/core/Log.hpp"

namespace engine {

namespace {

// The table is made on the first call, so other static initialisers can use it whatever their
// order.
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> initial;
        initial[0] = "Default";
        return initial;
    }();
    return names;
}

}  // namespace

LayerMask LayerMask::Of(std::initializer_list<int> layers) {
    std::uint32_t bits = 0;
    for (int layer : layers) {
        if (layer < 0 || layer >= Layers::kCount) {
            Log::Warning("Layer " + std::to_string(layer) +
                         " is outside 0-31; left out of the mask.");
            continue;
        }
        // Layers 0 and 3 give 1 | 8 = 9; a repeated layer changes nothing.
        bits |= 1u << layer;
    }
    return LayerMask(bits);
}

LayerMask LayerMask::Named(std::initializer_list<std::string_view> names) {
    std::uint32_t bits = 0;
    for (std::string_view name : names) {
        const int layer = Layers::NameToLayer(name);
        if (layer < 0) {
            Log::Warning("No layer is named '" + std::string(name) + "'; left out of the mask.");
            continue;
        }
        bits |= 1u << layer;
    }
    return LayerMask(bits);
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    // The view points into the table, so copy it if the name may be changed while it is held.
    return Names()[static_cast<std::size_t>(layer)];
}

bool Layers::SetName(int layer, std::string_view name) {
    if (layer < 0 || layer >= kCount) {
        Log::Error("Cannot name layer " + std::to_string(layer) + ": layers are 0-31.");
        return false;
    }
    const int existing = NameToLayer(name);
    // Giving a layer the name it already has is allowed. An empty name is never found, so it
    // passes too and leaves the layer unnamed.
    if (existing >= 0 && existing != layer) {
        Log::Error("Cannot name layer " + std::to_string(layer) + " '" + std::string(name) +
                   "': layer " + std::to_string(existing) + " has that name.");
        return false;
    }
    Names()[static_cast<std::size_t>(layer)] = std::string(name);
    return true;
}

void Layers::Reset() {
    auto& names = Names();
    for (auto& name : names) name.clear();
    names[0] = "Default";
}

}  // namespace engine
