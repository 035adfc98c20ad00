#pragma once

#include <string>

#include "engine/math/Rect.hpp"

namespace engine {

// An image asset. Headless, so it is its name and size; records and renderers refer to it by
// pointer and content owns it.
struct Sprite {
    std::string name;
    Rect rect{0.0f, 0.0f, 100.0f, 100.0f};
    // Pixels per world unit: a sprite renderer's size in the world is rect / pixelsPerUnit.
    float pixelsPerUnit = 100.0f;
};

}  // namespace engine
