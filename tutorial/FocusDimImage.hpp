#pragma once

#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"

namespace engine {
class RectTransform;
}

// The focus mask's dim layer: it catches every tap outside the focus hole, so only what the hole
// shows can be used; a tap inside the hole reaches what lies beneath.
class FocusDimImage : public engine::Image {
public:
    engine::Ref<engine::RectTransform> hole;

    bool HitTest(engine::Vector2 screenPoint) const override;
};
