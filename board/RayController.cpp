/*
 * Draws one ray as a line of two points. SetRay stores the end points and limited power, derives
 * width and colour from them, then starts two tweens: an endless width pulse and a single growth
 * from start to end. A pipe ray skips both and appears at full length. Each SetRay call replaces
 * the tweens of the one before, and OnDisable stops them.
 */
#include "board/RayController.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tween.hpp"

int RayController::StrongTintFadeId() {
    // Static, so the name is looked up only on the first call.
    static const int id = engine::MaterialProperty::ToId("_StrongTintFade");
    return id;
}

int RayController::HologramFadeId() {
    static const int id = engine::MaterialProperty::ToId("_HologramFade");
    return id;
}

void RayController::OnCreate() {
    if (!rayRenderer) rayRenderer = GetComponent<engine::LineRenderer>();
    if (engine::LineRenderer* line = Renderer()) {
        // SetRay is given world positions, which would be shifted by the object's own transform
        // otherwise.
        line->useWorldSpace = true;
        if (line->positionCount() < 2) line->SetPositionCount(2);
    }
}

void RayController::OnDisable() {
    // The pulse loops without end, so it would not stop by itself.
    widthTween.Kill();
    growTween.Kill();
}

engine::LineRenderer* RayController::Renderer() const {
    return rayRenderer.Get();
}

void RayController::SetWidth(float width) {
    if (engine::LineRenderer* line = Renderer()) {
        line->startWidth = width;
        line->endWidth = width;
    }
}

void RayController::SetGrow(float t) {
    // Only the far point moves. For a ray from x 0 to x 8, t 0.25 puts it at x 2.
    if (engine::LineRenderer* line = Renderer())
        line->SetPosition(1, rayStart + (rayEnd - rayStart) * std::clamp(t, 0.0f, 1.0f));
}

void RayController::SetRay(engine::Vector3 start, engine::Vector3 end, float power, bool isUnused) {
    rayPower = power < kMinPower ? kMinPower : std::min(power, powerMax);
    rayStart = start;
    rayEnd = end;
    _isUnused = isUnused;

    engine::LineRenderer* line = Renderer();
    const float width = baseWidth + rayPower * widthMultiplier;
    SetWidth(width);

    // Equal limits would divide by zero. Otherwise a power halfway between them reads the gradient
    // at 0.5.
    const float t = powerMax == kMinPower
                        ? 0.0f
                        : std::clamp((rayPower - kMinPower) / (powerMax - kMinPower), 0.0f, 1.0f);
    engine::Color color = powerGradient.Evaluate(t);
    if (!isPipe && line) {
        // Reads the current block first, so that writing it back changes just the two fades.
        line->GetPropertyBlock(_block);
        if (isUnused) {
            _block.SetFloat(StrongTintFadeId(), 0.0f);
            _block.SetFloat(HologramFadeId(), 0.5f);
            // The unused colour either replaces the gradient colour or tints it.
            color = overrideColor ? unusedColorMultiplyer : color * unusedColorMultiplyer;
        } else {
            _block.SetFloat(StrongTintFadeId(), 1.0f);
            _block.SetFloat(HologramFadeId(), 1.0f);
        }
        line->SetPropertyBlock(_block);
    }
    if (line) line->SetEndColors(color, color);

    widthTween.Kill();
    if (!isPipe && line) {
        // Swings around the computed width: for 1.0, between 0.8 and 1.2 and back.
        widthTween = engine::Tween::Value(0.8f * width, 1.2f * width, pulseDuration,
                                          [this](float value) { SetWidth(value); })
                         .SetEase(engine::Ease::InOutSine)
                         .SetLoops(-1, engine::LoopType::BackAndForth)
                         .SetOwner(*this);
    }

    growTween.Kill();
    // Tested only after both kills, so old tweens stop even without a renderer.
    if (!line) return;
    if (line->positionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, start);
    if (isPipe) {
        line->SetPosition(1, end);
        return;
    }
    // Collapses the line to its start, so the end point of the previous ray does not show before
    // the growth begins.
    line->SetPosition(1, start);
    growTween = engine::Tween::Value(0.0f, 1.0f, growDuration, [this](float v) { SetGrow(v); })
                    .SetEase(engine::Ease::OutSine)
                    .SetOwner(*this);
}
