#pragma once

#include <string>

#include "engine/render/Sprite.hpp"

// One collectable item of the kit's collection. `locked` and `achieved` are the live state,
// written at run time and restored from the save; the from-start flags are a new game's.
class ItemData {
public:
    // The asset's name.
    std::string name;
    // What saves refer to it by; the editor keeps it equal to the name.
    std::string id;
    const engine::Sprite* preview = nullptr;
    float rarity = 1.0f;
    bool lockedFromStart = true;
    bool achievedFromStart = false;
    bool locked = true;
    bool achieved = false;

    const std::string& ID() const { return id; }
    bool Locked() const { return locked; }
    bool Achieved() const { return achieved; }
    void Unlock() { locked = false; }
    void Achieve() { achieved = true; }
    // The editor's hook: an id that differs from the asset's name takes the name.
    void OnValidate() {
        if (id != name) id = name;
    }
};
