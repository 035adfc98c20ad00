#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

// The layout rectangle of a user-interface object, beside its transform: anchors, pivot, size
// and the position relative to the anchors. State only; nothing is laid out on screen.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
};

}  // namespace engine
