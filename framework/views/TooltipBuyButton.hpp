#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/views/TooltipBehavior.hpp"

class ButtonFeedback;

// An action tooltip: a title and a button, with or without a price. Pooled by ToolTipsView, so
// every show sets up all of it again.
class TooltipBuyButton : public engine::Component {
public:
    static constexpr const char* kNotEnoughResources = "Not enough resources";

    engine::Ref<TooltipBehavior> tooltip;
    engine::Ref<engine::TextLabel> titleText;
    engine::Ref<engine::TextLabel> buttonLabelText;
    engine::Ref<engine::TextLabel> buttonAmountText;
    engine::Ref<engine::Image> resourceIcon;
    engine::Ref<ButtonFeedback> actionButton;

    TooltipBehavior* Tooltip() const { return tooltip.Get(); }

    // Priced: the amount in white when affordable, in red otherwise; a press of an unaffordable
    // button only answers "Not enough resources". An affordable press runs onClick, then hides.
    void Show(engine::RectTransform* anchor, const std::string& title,
              const std::string& buttonTitle, const ResourceData* resourceData, float amt,
              bool canBuy, std::function<void()> onClick);
    // Without a price: the icon and the amount are hidden and the button is always usable.
    void Show(engine::RectTransform* anchor, const std::string& title,
              const std::string& buttonTitle, std::function<void()> onClick);
    // Shrinks the box away and stops listening to the button.
    void Hide();

    // The amount as plain number text: "150", "12.5".
    static std::string AmountText(float amount);

private:
    void Listen(std::function<void()> onClick);
    void StopListening();
    void OnActionClicked(std::uint64_t use, const std::function<void()>& onClick);

    engine::ScopedConnection _clickConnection;
    // Counts the shows, so that a press of an earlier use cannot hide a later one.
    std::uint64_t _use = 0;
};
