#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/LayoutSetting.hpp"

namespace engine {

// Overrides the sizes a layout group reads from its object. A value below 0 leaves that size to
// the object (its own layout group, its image's sprite, or 0).
class LayoutElement : public Component {
public:
    LayoutSetting<bool> ignoreLayout = false;
    LayoutSetting<float> minWidth = -1.0f;
    LayoutSetting<float> minHeight = -1.0f;
    LayoutSetting<float> preferredWidth = -1.0f;
    LayoutSetting<float> preferredHeight = -1.0f;
    LayoutSetting<float> flexibleWidth = -1.0f;
    LayoutSetting<float> flexibleHeight = -1.0f;

    void OnEnable() override { LayoutChanges::Note(); }
    void OnDisable() override { LayoutChanges::Note(); }
};

}  // namespace engine
