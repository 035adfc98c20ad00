#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

class Canvas;
class Material;
class RectTransform;

// Something a canvas would draw: a colour over its rectangle, and whether it catches pointer
// raycasts. State only.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // The material it would draw with; none means the canvas's default one.
    Material* material = nullptr;

    // A graphic needs a RectTransform; one is added when missing.
    void OnCreate() override;

    RectTransform* rectTransform() const;
    // The canvas it belongs to (the nearest one on or above its object), or null.
    Canvas* canvas() const;
    // Colour alpha times the alpha of the canvas groups above it.
    float effectiveAlpha() const;
    // Active, enabled, under a shown canvas and not fully transparent.
    bool isShown() const;
    // Whether a raycast at the screen point lands on it (the rectangle by default).
    virtual bool HitTest(Vector2 screenPoint) const;
};

}  // namespace engine
