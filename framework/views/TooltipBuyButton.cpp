/*
 * Fills a pooled tooltip box and ties its action button to a caller's callback. Both Show
 * overloads place the box, set the title, label, price and icon, and end in Listen, which replaces
 * the previous click connection. A press reaches OnActionClicked, which runs the callback and then
 * hides the box unless a newer show has begun. The counter _use decides that: Listen raises it,
 * and the click handler compares its own copy with it.
 */
#include "framework/views/TooltipBuyButton.hpp"

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/Color.hpp"
#include "engine/ui/Button.hpp"
#include "framework/utilities/NumberFormat.hpp"
#include "framework/views/ButtonFeedback.hpp"
#include "framework/views/TooltipText.hpp"

std::string TooltipBuyButton::AmountText(float amount) {
    if (amount == 0.0f) return "0";  // no "-0"
    if (!std::isfinite(amount)) return FormatFixed(amount, 0);
    // The shortest text that reads back as the same float, never in exponent form.
    char buffer[64];
    // Shortest digits keep 0.1f as "0.1" instead of the longer digits of its exact value. Even the
    // tiniest float takes about fifty characters in fixed form, so the buffer is large enough.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed);
    // to_chars writes no terminating zero, so the end of the text comes from result.ptr.
    return std::string(buffer, result.ptr);
}

void TooltipBuyButton::Show(engine::RectTransform* anchor, const std::string& title,
                            const std::string& buttonTitle, const ResourceData* resourceData,
                            float amt, bool canBuy, std::function<void()> onClick) {
    if (!tooltip) {
        engine::Log::Error("TooltipBuyButton on '" + name() + "' has no tooltip box.");
        return;
    }
    tooltip->SetupToolTip(anchor);
    TooltipText::ShowTitle(titleText.Get(), title);
    if (buttonLabelText) buttonLabelText->text = buttonTitle;
    // An earlier unpriced use hid the price; this use shows it again.
    if (buttonAmountText) {
        buttonAmountText->sceneObject().SetActive(true);
        buttonAmountText->text = AmountText(amt);
        buttonAmountText->color = canBuy ? engine::Color::white() : engine::Color::red();
    }
    if (resourceIcon) {
        resourceIcon->sceneObject().SetActive(true);
        // A null resource clears the sprite, so the icon of an earlier use does not linger.
        resourceIcon->sprite = resourceData ? resourceData->unitPreviewSprite : nullptr;
    }
    if (actionButton) {
        // An unaffordable button is still connected by Listen below; the press is turned away in
        // OnActionClicked.
        actionButton->SetClickable(canBuy);
        actionButton->SetNonInteractableString(kNotEnoughResources);
    }
    Listen(std::move(onClick));
}

void TooltipBuyButton::Show(engine::RectTransform* anchor, const std::string& title,
                            const std::string& buttonTitle, std::function<void()> onClick) {
    if (!tooltip) {
        engine::Log::Error("TooltipBuyButton on '" + name() + "' has no tooltip box.");
        return;
    }
    tooltip->SetupToolTip(anchor);
    TooltipText::ShowTitle(titleText.Get(), title);
    if (buttonLabelText) buttonLabelText->text = buttonTitle;
    if (resourceIcon) resourceIcon->sceneObject().SetActive(false);
    if (buttonAmountText) buttonAmountText->sceneObject().SetActive(false);
    // An earlier priced use may have left the button locked.
    if (actionButton) actionButton->SetClickable(true);
    Listen(std::move(onClick));
}

void TooltipBuyButton::Hide() {
    if (tooltip) tooltip->HideToolTip();
    StopListening();
}

void TooltipBuyButton::Listen(std::function<void()> onClick) {
    StopListening();
    // The handler keeps this number by value. If the callback of use 4 shows the tooltip again,
    // _use becomes 5, and 4 no longer matches when the callback returns.
    const std::uint64_t use = ++_use;
    engine::Button* button = actionButton ? actionButton->Button() : nullptr;
    if (!button) {
        engine::Log::Error("TooltipBuyButton on '" + name() + "' has no action button.");
        return;
    }
    engine::Ref<TooltipBuyButton> self(this);
    // The component is looked up through its Ref at each press, so a press does nothing once that
    // lookup gives null.
    _clickConnection = button->OnClick.Connect([self, use, onClick = std::move(onClick)] {
        if (TooltipBuyButton* tip = self.Get()) tip->OnActionClicked(use, onClick);
    });
}

void TooltipBuyButton::StopListening() {
    // Only our own listener goes: the button's feedback keeps listening.
    _clickConnection.Reset();
}

void TooltipBuyButton::OnActionClicked(std::uint64_t use, const std::function<void()>& onClick) {
    // A locked button answers with its feedback alone.
    if (!actionButton || !actionButton->IsClickable()) return;
    if (onClick) onClick();
    // onClick may have taken this tooltip from the pool again; that later use stays open.
    if (use == _use) Hide();
}
