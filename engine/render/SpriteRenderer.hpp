#pragma once

#include "engine/math/Color.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

// A sprite as it would be drawn: which image, tinted by which colour, mirrored or not.
class SpriteRenderer : public Renderer {
public:
    const Sprite* sprite = nullptr;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    // The sprite's size in world units (rect / pixelsPerUnit), centred on the origin; a point
    // without a sprite.
    Bounds localBounds() const override;
};

}  // namespace engine
