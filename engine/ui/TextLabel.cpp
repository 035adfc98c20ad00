/*
 * Builds the visible text in one left-to-right pass, copying each character unless a whole tag
 * starts there, which is skipped or becomes a line break.
 */
#include "engine/ui/TextLabel.hpp"

#include <cctype>

namespace engine {

namespace {

bool OpensTag(char c) {
    // std::isalpha is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes.
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '#';
}

bool IsLineBreakTag(std::string_view tag) {
    return tag == "<br>" || tag == "<br/>" || tag == "<br />";
}

// Length of the tag starting at `at`, or 0 when no tag starts there.
std::size_t TagLength(std::string_view text, std::size_t at) {
    std::size_t i = at + 1;
    if (i < text.size() && text[i] == '/') ++i;
    if (i >= text.size() || !OpensTag(text[i])) return 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '>') return i - at + 1;
        // Another '<' ends the attempt, so "<b <i>x" keeps "<b " and drops only "<i>".
        if (c == '<' || c == '\n' || c == '\r') return 0;
    }
    return 0;
}

}  // namespace

std::string TextLabel::StripTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (const std::size_t length = TagLength(text, i)) {
                if (IsLineBreakTag(text.substr(i, length))) out.push_back('\n');
                i += length;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

std::string TextLabel::plainText() const {
    return richText ? StripTags(text) : text;
}

}  // namespace engine
