#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/resources/ResourceData.hpp"

class TooltipViewer;

// A resource icon with its amount and rarity frame; a press opens the resource's tooltip.
class ResourceButton : public engine::Component {
public:
    engine::Ref<TooltipViewer> tooltipViewer;
    engine::Ref<engine::Image> resourceFrame;
    engine::Ref<engine::Image> resourceImage;
    engine::Ref<engine::TextLabel> amountText;
    engine::Ref<engine::Button> button;

    // Each call adds one more click listener: the tooltip, then onClick when given.
    void Init(const ResourceData* resourceData, int amount, std::function<void()> onClick);

    // Below 1000 as it is, else one decimal and K, M or B: 1550 gives "1.5K".
    static std::string MakeKmb(int num);
};
