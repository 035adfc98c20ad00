#pragma once

#include <vector>

#include "engine/math/Color.hpp"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

enum class GradientMode {
    Blend,  // linear between neighbouring keys
    Fixed,  // step: the first key at or after t
};

// Colour over 0..1 from separate colour and alpha keys. Without colour keys the colour is white,
// without alpha keys the alpha is 1.
class Gradient {
public:
    GradientMode mode = GradientMode::Blend;

    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode gradientMode = GradientMode::Blend);

    // Keys are kept sorted by time (keys with equal times keep their order).
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    // Two keys each, `start` at 0 and `end` at 1 (colour and alpha), written into the storage
    // the keys already have.
    void SetEnds(Color start, Color end);
    const std::vector<GradientColorKey>& ColorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphaKeys; }

    // t is clamped to 0..1.
    Color Evaluate(float t) const;

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
};

}  // namespace engine
