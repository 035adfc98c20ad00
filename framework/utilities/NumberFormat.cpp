#include "framework/utilities/NumberFormat.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

// Enough fractional digits to hold any double exactly (2^-1074 has 1074 of them).
constexpr int kExactDigits = 1080;
// Integer digits of the largest double, sign, point and terminator.
constexpr int kBufferSize = 310 + 1 + kExactDigits + 2;

}  // namespace

std::string FormatFixed(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    decimals = std::clamp(decimals, 0, 100);

    char buffer[kBufferSize];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f", kExactDigits, std::fabs(value));
    if (length <= 0 || length >= kBufferSize) return "NaN";
    const std::string_view exact(buffer, static_cast<std::size_t>(length));
    const std::size_t point = exact.find('.');

    // The digits kept, without the point; the first digit dropped decides the rounding, and
    // any dropped digit of 5 or more means at least half (the expansion is exact).
    std::string digits(exact.substr(0, point));
    digits.append(exact.substr(point + 1, static_cast<std::size_t>(decimals)));
    const char next = exact[point + 1 + static_cast<std::size_t>(decimals)];
    if (next >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    const std::size_t integerDigits = digits.size() - static_cast<std::size_t>(decimals);

    std::string text;
    const bool zero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
    if (value < 0 && !zero) text.push_back('-');
    text.append(digits, 0, integerDigits);
    if (decimals > 0) {
        text.push_back('.');
        text.append(digits, integerDigits, std::string::npos);
    }
    return text;
}

std::string FormatShortest(float value) {
    if (value == 0.0f) return "0";  // no "-0"
    if (!std::isfinite(value)) return FormatFixed(value, 0);
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc()) return FormatFixed(value, 6);
    return std::string(buffer, result.ptr);
}
