/*
 * Fills an element chip from an element record, with the background colour moved 30 percent toward
 * white; a null record is logged and leaves the chip as it was.
 */
#include "meta/cards/ElementPanelCardView.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "flow/ElementData.hpp"

void ElementPanelCardView::InitElementCard(const ElementData* elementData) {
    if (!elementData) {
        engine::Log::Warning("ElementPanelCardView on '" + name() + "': no element to show.");
        return;
    }
    if (elementIcon) elementIcon->sprite = elementData->icon;
    if (elementBg) elementBg->color = LightenColor(elementData->color, kLightenAmount);
    if (elementName) elementName->text = elementData->name;
}

engine::Color ElementPanelCardView::LightenColor(engine::Color color, float amount) {
    // NaN is caught first because clamp's comparisons cannot bring it into range. With t at 0.3, a
    // channel of 0.5 becomes 0.5 + 0.5 * 0.3 = 0.65.
    const float t = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    const auto lighten = [t](float c) { return c + (1.0f - c) * t; };
    return {lighten(color.r), lighten(color.g), lighten(color.b), lighten(color.a)};
}
