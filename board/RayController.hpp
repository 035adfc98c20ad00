#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Gradient.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/MaterialProperty.hpp"
#include "engine/tween/TweenHandle.hpp"

// One drawn light ray: its power (clamped), a width and colour by power, and, unless it is a
// pipe ray, a pulsing width, a grow from its start and the shader fades of a used or idle ray.
class RayController : public engine::Component {
public:
    static constexpr float kMinPower = 0.1f;

    // When unset, the line renderer on the same object.
    engine::Ref<engine::LineRenderer> rayRenderer;
    // Colour by normalised power.
    engine::Gradient powerGradient;
    // Tint of an idle ray (one that feeds no unit).
    engine::Color unusedColorMultiplyer{0.5f, 0.5f, 0.5f, 1.0f};
    // An idle ray takes unusedColorMultiplyer itself rather than the tinted gradient colour.
    bool overrideColor = false;
    // No animations, no shader fades.
    bool isPipe = false;
    float baseWidth = 0.05f;
    float widthMultiplier = 0.1f;
    float powerMax = 5.0f;
    // Half period of the width pulse.
    float pulseDuration = 0.5f;
    float growDuration = 0.2f;
    engine::TweenHandle widthTween;
    engine::TweenHandle growTween;
    float rayPower = 1.0f;
    engine::Vector3 rayStart;
    engine::Vector3 rayEnd;

    static int StrongTintFadeId();
    static int HologramFadeId();

    void OnCreate() override;
    void OnDisable() override;

    void SetRay(engine::Vector3 start, engine::Vector3 end, float power, bool isUnused);

    float RayPower() const { return rayPower; }
    bool IsUnused() const { return _isUnused; }
    // The renderer it draws with (the editor-set one or the sibling), or null.
    engine::LineRenderer* Renderer() const;

private:
    void SetWidth(float width);
    void SetGrow(float t);

    bool _isUnused = false;
    engine::PropertyBlock _block;
};
