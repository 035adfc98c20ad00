#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/math/Color.hpp"

namespace engine {

// A rich-text label: the text as the game set it (markup included) and its look.
class TextLabel : public Component {
public:
    std::string text;
    Color color = Color::white();
    float fontSize = 36.0f;
};

}  // namespace engine
