#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"

class ElementData;

// An element chip of the item detail screen: icon, lightened colour, name.
class ElementPanelCardView : public engine::Component {
public:
    static constexpr float kLightenAmount = 0.3f;

    // Editor-set.
    engine::Ref<engine::Image> elementIcon;
    engine::Ref<engine::Image> elementBg;
    engine::Ref<engine::TextLabel> elementName;

    void InitElementCard(const ElementData* elementData);
    // Each channel, alpha included, moved toward 1 by `amount` clamped to 0..1.
    static engine::Color LightenColor(engine::Color color, float amount);
};
