/*
 * Shows a value whose font size, colour and duration follow its strength, then leaves the movement
 * to FloatingItem::InitFloating. The font size is changed for one showing only and restored before
 * the caller's completion runs.
 */
#include "framework/pooling/FloatingImageText.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.hpp"

void FloatingImageText::OnUpdate() {
    FloatingItem::OnUpdate();
    UpdateFloatingText();
}

void FloatingImageText::Initialization(engine::Vector3 startPos, float baseTime,
                                       std::function<void()> onComplete, const std::string& value,
                                       const engine::Sprite* sprite, engine::Color,
                                       float strength) {
    const float s = strength > 0.0f ? strength : 0.1f;
    // Maps strength 0.1 to 1 onto 0 to 1. For example, 0.55 gives t = 0.5: a font size of 40
    // becomes 50, and the popup is given 1.1 times baseTime.
    const float t = s < 0.1f ? 0.0f : std::clamp((std::min(s, 1.0f) - 0.1f) / 0.9f, 0.0f, 1.0f);

    engine::Ref<engine::TextLabel> label = targetTextMesh;
    const float formerFontSize = label ? label->fontSize : 0.0f;
    if (engine::TextLabel* text = label.Get()) {
        text->fontSize = std::trunc(formerFontSize + formerFontSize * t * 0.5f);
        text->text = value;
        text->color = damageColors.Evaluate(t);
    }

    if (engine::Image* image = targetImage.Get()) {
        image->sceneObject().SetActive(sprite != nullptr);
        if (sprite) image->sprite = sprite;
    }

    // The base gets s and not t, because it scales strength over its own range, up to 2. Above 1
    // the font, colour and duration stop growing but the rise still does.
    InitFloating(startPos, (0.8f + 0.6f * t) * baseTime, s,
                 [label, formerFontSize, onComplete = std::move(onComplete)] {
                     if (engine::TextLabel* text = label.Get()) text->fontSize = formerFontSize;
                     if (onComplete) onComplete();
                 });
}
