#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.hpp"

namespace engine {

// A rich-text label: the text as the game set it (markup included) and its look.
class TextLabel : public Graphic {
public:
    std::string text;
    float fontSize = 36.0f;
    // Extra space between characters, in the label's em units (0 is the font's own spacing).
    float characterSpacing = 0.0f;
    // Whether markup in `text` is read as markup; otherwise it would be shown as typed.
    bool richText = true;

    // What a reader would see: the text without its markup (see StripTags), or the text itself
    // when rich text is off.
    std::string plainText() const;

    // Removes markup tags: a '<', an optional '/', a letter or '#', then anything but '<', '>'
    // and line breaks up to the next '>'. "<br>" becomes a line break. A '<' that does not open
    // such a tag stays ("a < b").
    static std::string StripTags(std::string_view text);
};

}  // namespace engine
