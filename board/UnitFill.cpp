/*
 * Holds the arithmetic and display steps that filling board units share, as static functions
 * without state of their own: the caller passes in its fill, rate, label and icons. Fills is the
 * gate to ask before adding through Add or AddAndRestart, which clamp the fill to the capacity. A
 * rate is shown as its Ratio to the capacity, so the label reads as fills per second.
 */
#include "board/UnitFill.hpp"

#include <algorithm>
#include <cstdio>

#include "board/UnitBase.hpp"

#include "engine/core/Component.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/stats/Stat.hpp"

namespace {
// Above the board's other canvases.
constexpr int kCanvasSortingOrder = 10;
}  // namespace

float UnitFill::Capacity(const Stat* stat) {
    return stat ? stat->CurrentValue() : 0.0f;
}

float UnitFill::Ratio(float value, float capacity) {
    return capacity > 0.0f ? value / capacity : 0.0f;
}

std::string UnitFill::RateText(float perSecond) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f/s", static_cast<double>(perSecond));
    return buffer;
}

engine::Canvas* UnitFill::SetUpCanvas(const engine::Component& unit) {
    engine::Canvas* canvas = unit.GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) return nullptr;
    canvas->worldCamera = engine::Camera::main();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kCanvasSortingOrder;
    return canvas;
}

void UnitFill::SetUpIcons(const BagItemData* data, engine::Image* iconBG, engine::Image* iconFill) {
    if (!data || !iconBG || !iconFill) return;
    iconBG->sprite = data->uiSprite();
    iconFill->sprite = data->uiSprite();
    iconFill->fillAmount = 1.0f;
}

void UnitFill::ShowFill(engine::Image* iconFill, float amount) {
    if (iconFill) iconFill->fillAmount = amount;
}

void UnitFill::ShowActivated(engine::Image* iconFill, engine::TextLabel* label, bool showRate) {
    // The icon is refilled even when there is no label or no rate to show.
    ShowFill(iconFill, 1.0f);
    if (!label || !showRate) return;
    label->text = kNoRate;
    UnitBase::ShowLabel(label, true);
}

void UnitFill::ShowDeactivated(engine::Image* iconFill, engine::TextLabel* label) {
    ShowFill(iconFill, 1.0f);
    UnitBase::ShowLabel(label, false);
}

bool UnitFill::Fills(const UnitBase& unit, float rate) {
    return unit.isActivated && rate > 0.0f && unit.unitType == UnitType::unit && unit.battleReady;
}

// The clamp drops any overshoot: 9.5 + 1 at capacity 10 gives 10 and true. The capacity must not
// be negative, as std::clamp needs ordered bounds.
bool UnitFill::Add(float& fill, float value, float capacity) {
    fill = std::clamp(fill + value, 0.0f, capacity);
    return fill >= capacity;
}

bool UnitFill::AddAndRestart(float& fill, float value, float capacity, engine::Event<>& onFilled) {
    if (capacity <= 0.0f) return false;
    if (Add(fill, value, capacity)) {
        // Reset before raising, so a value the handler writes to the fill, say just below full, is
        // not overwritten here.
        fill = 0.0f;
        onFilled.Raise();
    }
    return true;
}

float UnitFill::AddRate(float rate, float value) {
    return std::max(rate + value, 0.0f);
}

void UnitFill::ShowRate(engine::TextLabel* label, float rate, float capacity) {
    if (label) label->text = RateText(Ratio(rate, capacity));
}
