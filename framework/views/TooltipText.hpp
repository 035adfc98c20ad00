#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/views/TooltipBehavior.hpp"

// The text tooltip: a title line, left out when empty, and a description.
class TooltipText : public engine::Component {
public:
    engine::Ref<TooltipBehavior> tooltip;
    engine::Ref<engine::TextLabel> titleText;
    engine::Ref<engine::TextLabel> descriptionText;

    void Show(engine::RectTransform* anchor, const std::string& title,
              const std::string& description);

    // The title line is shown exactly when there is a title (the action tooltips share it).
    static void ShowTitle(engine::TextLabel* titleText, const std::string& title);
};
