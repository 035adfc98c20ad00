/*
 * Sizes a sprite's flat local box: 200 by 100 pixels at 100 per unit gives 2 by 1 by 0.
 */
#include "engine/render/SpriteRenderer.hpp"

namespace engine {

Bounds SpriteRenderer::localBounds() const {
    // Negated so that NaN is turned away along with zero and negatives.
    if (!sprite || !(sprite->pixelsPerUnit > 0.0f)) return {};
    const float ppu = sprite->pixelsPerUnit;
    return Bounds::FromCenterSize(Vector3::zero(),
                                  {sprite->rect.width / ppu, sprite->rect.height / ppu, 0.0f});
}

}  // namespace engine
