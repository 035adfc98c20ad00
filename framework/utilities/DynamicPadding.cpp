/*
 * Scales a grid's left padding by the ratio of the current screen width to a reference width, then
 * forces a layout rebuild. OnStart finds the grid and adjusts once; OnUpdate compares the screen
 * size with the last one it recorded and adjusts again when both dimensions differ. The adjustment
 * itself records no size, so with the recorded size still at 0 the first update repeats it.
 */
#include "framework/utilities/DynamicPadding.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {

std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminator, so the end pointer sets the length.
    return std::string(buffer, result.ptr);
}

}  // namespace

void DynamicPadding::OnStart() {
    gridLayoutGroup = GetComponent<engine::GridLayoutGroup>();
    AdjustPadding();
}

void DynamicPadding::OnUpdate() {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // Only a rotation changes both; the padding follows the width alone.
    if (width != lastScreenWidth && height != lastScreenHeight) {
        lastScreenWidth = width;
        lastScreenHeight = height;
        AdjustPadding();
    }
}

void DynamicPadding::AdjustPadding() {
    engine::GridLayoutGroup* grid = gridLayoutGroup.Get();
    if (!grid) {
        engine::Log::Error("DynamicPadding on '" + name() + "' has no grid layout to pad.");
        return;
    }
    if (referenceScreenWidth <= 0) {
        engine::Log::Error("DynamicPadding on '" + name() +
                           "' needs a reference screen width above 0.");
        return;
    }
    const int width = engine::Screen::width();
    // Divided as floats to keep the fraction: 1440 over 1080 is about 1.333, which turns a
    // reference padding of 385 into 513.33 and then 513.
    const float scale = static_cast<float>(width) / static_cast<float>(referenceScreenWidth);
    // Halves go to the even neighbour (the default rounding mode).
    const float rounded = std::nearbyint(scale * static_cast<float>(referencePaddingLeft));
    // Converting a float outside the int range is undefined, hence the clamp before the cast. The
    // upper bound is the largest float below 2^31; 2147483647 itself would round up to 2^31.
    const int padding = static_cast<int>(std::clamp(rounded, -2147483648.0f, 2147483520.0f));
    // Only the left value of the copy changes, so the other offsets keep theirs.
    engine::RectOffset offsets = grid->padding;
    offsets.left = padding;
    grid->padding = offsets;
    engine::Log::Info("Padding left: " + std::to_string(padding) + " for screen width: " +
                      std::to_string(width) + " with scale factor: " + FloatText(scale) +
                      " from reference width: " + std::to_string(referenceScreenWidth) +
                      " and reference padding: " + std::to_string(referencePaddingLeft) + ".");
    if (auto* rect = grid->GetComponent<engine::RectTransform>())
        engine::LayoutRebuilder::ForceRebuild(*rect);
}
