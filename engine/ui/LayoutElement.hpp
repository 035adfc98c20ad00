#pragma once

#include "engine/core/Component.hpp"

namespace engine {

// Overrides the sizes a layout group reads from its object. A value below 0 leaves that size to
// the object (its own layout group, its image's sprite, or 0).
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

}  // namespace engine
