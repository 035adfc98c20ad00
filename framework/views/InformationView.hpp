#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/views/UIView.hpp"

// A global message that hides itself after a while of unscaled time; it leaves the time scale
// alone.
class InformationView : public engine::Component {
public:
    engine::Ref<UIView> view;
    engine::Ref<engine::TextLabel> descriptionText;

    // Every call starts its own timer; an earlier timer still hides the view when it ends.
    void Show(const std::string& description, float duration);
};
