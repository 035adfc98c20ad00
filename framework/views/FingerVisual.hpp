#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"

// A finger drawn over the screen: it follows the pointer and looks pressed while it is held.
class FingerVisual : public engine::Component {
public:
    engine::Ref<engine::Transform> fingerHolder;
    engine::Ref<engine::Image> fingerImage;
    const engine::Sprite* fingerUp = nullptr;
    const engine::Sprite* fingerDown = nullptr;

    void OnStart() override;
    void OnUpdate() override;
};
