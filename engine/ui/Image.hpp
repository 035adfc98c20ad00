#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Color.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

// A user-interface image: what would be drawn, kept as state for the game and its tests.
class Image : public Component {
public:
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const Sprite* sprite = nullptr;
    Color color = Color::white();
    // Part of the image shown, 0 to 1, for filled images (bars, cooldowns).
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool preserveAspect = false;
    bool raycastTarget = true;
};

}  // namespace engine
