#pragma once

#include <functional>

#include "engine/core/Ref.hpp"
#include "engine/di/MemoryPool.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "framework/pooling/FloatingItem.hpp"

// A pooled icon that pops in large, settles and fades.
class FloatingImage : public FloatingItem {
public:
    using Pool = engine::MemoryPool<FloatingImage>;

    // Editor-set: shows the sprite; its size is the rect transform beside it.
    engine::Ref<engine::Image> targetImage;

    void OnUpdate() override;

    // The strength is not used: every image popup plays the same way.
    void InitFloating(engine::Vector3 startPos, float time, float strength,
                      std::function<void()> onComplete) override;
    // size > 0 scales the image's size for this showing; no sprite hides the image.
    virtual void Initialization(engine::Vector3 startPos, float time,
                                std::function<void()> onComplete, float size,
                                const engine::Sprite* sprite);
    virtual void UpdateFloatingText() {}
};
