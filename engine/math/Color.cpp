/*
 * Converts colours to and from hex text, two digits per channel in the order r, g, b, a.
 */
#include "engine/math/Color.hpp"

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string Color::ToHexRGBA() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const float channels[4] = {r, g, b, a};
    std::string hex(8, '0');
    for (int i = 0; i < 4; ++i) {
        // A channel of 0.5 scales to 127.5, which rounds to the even 128 and prints as 80; a NaN
        // channel comes out as 00.
        int byte = Clamp(RoundToInt(Clamp01(channels[i]) * 255.0f), 0, 255);
        hex[2 * i] = kDigits[byte >> 4];
        hex[2 * i + 1] = kDigits[byte & 0xF];
    }
    return hex;
}

bool Color::TryParseHex(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    // Accepting only these two even lengths keeps text[i + 1] in range below.
    if (text.size() != 6 && text.size() != 8) return false;
    // Alpha starts at 1, so six digits give an opaque colour.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int high = HexDigit(text[i]);
        int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace engine
