#pragma once

#include "engine/math/Rect.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutSetting.hpp"

namespace engine {

// A user-interface image: what would be drawn, kept as state for the game and its tests.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    // Layouts read the sprite's size.
    LayoutSetting<const Sprite*> sprite = nullptr;
    LayoutSetting<Type> type = Type::Simple;
    // Part of the image shown, 0 to 1, for filled images (bars, cooldowns).
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts: for a linear fill 0 is the left or bottom edge, 1 the other one.
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Keeps the sprite's proportions inside the rectangle (see drawnRect).
    bool preserveAspect = false;

    void OnEnable() override;
    void OnDisable() override;

    // Clamps to 0..1 (NaN gives 0).
    void SetFillAmount(float amount);
    // The rectangle takes the sprite's size; nothing without a sprite.
    void SetSizeFromSprite();
    // Where the sprite would be drawn in the rectangle's local space: the whole rectangle, or,
    // with preserveAspect on a simple or filled image, the largest part of it with the sprite's
    // proportions, placed by the pivot.
    Rect drawnRect() const;
};

}  // namespace engine
