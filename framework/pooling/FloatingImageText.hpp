#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/di/MemoryPool.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Gradient.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/pooling/FloatingItem.hpp"

// A pooled number or short note with an optional icon; stronger values show larger, longer and
// in the later colours of damageColors.
class FloatingImageText : public FloatingItem {
public:
    using Pool = engine::MemoryPool<FloatingImageText>;

    engine::Ref<engine::TextLabel> targetTextMesh;
    engine::Ref<engine::Image> targetImage;
    // Editor-set: the text colour by strength, 0 to 1.
    engine::Gradient damageColors;

    void OnUpdate() override;

    // The colour is taken from damageColors; `color` is accepted for the callers' sake only.
    virtual void Initialization(engine::Vector3 startPos, float baseTime,
                                std::function<void()> onComplete, const std::string& value,
                                const engine::Sprite* sprite, engine::Color color, float strength);
    virtual void UpdateFloatingText() {}
};
