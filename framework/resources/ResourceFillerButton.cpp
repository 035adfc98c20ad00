/*
 * Shows a cost line by handing the resource to the inner button and writing the held share as text
 * and as a bar.
 */
#include "framework/resources/ResourceFillerButton.hpp"

#include <algorithm>
#include <string>

#include "framework/resources/ResourceButton.hpp"

float ResourceFillerButton::FillOf(int amount, int available) {
    // Handled apart so the division below never sees zero: 0 held of 0 is full, -1 of 0 is empty.
    if (amount <= 0) return available >= amount ? 1.0f : 0.0f;
    const float fraction = static_cast<float>(available) / static_cast<float>(amount);
    // 3 held of 4 gives 0.75; 6 of 4 stops at 1.
    return std::clamp(fraction, 0.0f, 1.0f);
}

void ResourceFillerButton::Init(const ResourceData* resourceData, int amount, int available) {
    if (resourceButton) resourceButton->Init(resourceData, amount, nullptr);
    if (resourceAmountText)
        resourceAmountText->text = std::to_string(available) + "/" + std::to_string(amount);
    if (fillImage) fillImage->fillAmount = FillOf(amount, available);
}
