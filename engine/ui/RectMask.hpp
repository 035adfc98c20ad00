#pragma once

#include "engine/core/Component.hpp"

namespace engine {

// Clips the user-interface objects below it to its own rectangle: a scroll view's viewport.
// Clipped parts would not be drawn and do not catch raycasts.
class RectMask : public Component {};

}  // namespace engine
