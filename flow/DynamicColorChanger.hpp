#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/ui/TextLabel.hpp"

// Paints the numbers, signs and percent signs of a text green.
class DynamicColorChanger : public engine::Component {
public:
    static constexpr const char* kColor = "00FF00FF";

    void ChangeTextColor(engine::TextLabel* textLabel, const std::string& inputString);
    // Each of + _ % and the digits wrapped in its own colour tag.
    static std::string Colored(const std::string& inputString);
};
