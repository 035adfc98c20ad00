/*
 * Turns the base's health and armour signal into bar updates and flashing whole numbers. One
 * handler serves both values: it compares each with the value remembered from the last signal,
 * redraws only those that differ, then remembers the new ones. OnEnable takes the current values
 * as the starting point, and a delayed routine from OnStart later resets them to zero to force one
 * full redraw.
 */
#include "battle/views/PlayerHealthAndArmorView.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "battle/views/HealthBarTrailingImage.hpp"
#include "combat/PlayerHealth.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/TextLabel.hpp"

using engine::Color;
using engine::Tween;

const Color PlayerHealthAndArmorView::HealthGainColor{0.0f, 1.0f, 0.0f, 1.0f};
const Color PlayerHealthAndArmorView::HealthLossColor{1.0f, 0.0f, 0.0f, 1.0f};
const Color PlayerHealthAndArmorView::ArmorGainColor{0.0f, 1.0f, 1.0f, 1.0f};
const Color PlayerHealthAndArmorView::ArmorLossColor{1.0f, 0.0f, 0.0f, 1.0f};

namespace {

// Equal within a relative 1e-6, or within 8 of the smallest positive float near zero.
bool Approximately(float a, float b) {
    // The tolerance grows with the larger value: at 100 it is 0.0001, so 100 and 100.5 differ. For
    // two zeros the relative part is 0 and the strict comparison would fail, which is why the tiny
    // fixed floor is there.
    const float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) <
           std::fmax(1e-6f * scale, 8.0f * std::numeric_limits<float>::denorm_min());
}

// Rounds down, so 99.7 reads as 99 and 0.4 reads as 0 although some health is left.
std::string WholeNumber(float value) {
    return std::to_string(static_cast<long long>(std::floor(value)));
}

}  // namespace

void PlayerHealthAndArmorView::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _playerHealth = resolver.Resolve<PlayerHealth>();
}

void PlayerHealthAndArmorView::OnEnable() {
    engine::Component::OnEnable();
    PlayerHealth* health = _playerHealth.Get();
    if (!health) return;
    _previousHealth = health->CurrentBaseHealth();
    _previousArmor = health->CurrentArmorHealth();
    _subscriptions += health->OnArmorOrHealthUpdated.Connect(
        this, &PlayerHealthAndArmorView::ArmorOrHealthUpdated);
}

void PlayerHealthAndArmorView::OnDisable() {
    _subscriptions.Clear();
    engine::Component::OnDisable();
}

void PlayerHealthAndArmorView::OnStart() {
    engine::Component::OnStart();
    if (!healthText || !armorText)
        engine::Log::Error("PlayerHealthAndArmorView on '" + name() +
                           "' needs its health and armour texts.");
    // The resting colours are read from the labels once. A flash that is cut short by the next one
    // thus still returns to them and not to a half-faded colour.
    if (engine::TextLabel* text = healthText.Get()) _healthTextColor = text->color;
    if (engine::TextLabel* text = armorText.Get()) _armorTextColor = text->color;
    engine::StartRoutine(*this, ForceFirstRefresh());
}

engine::Routine PlayerHealthAndArmorView::ForceFirstRefresh() {
    // After the rest of the scene's start logic has set the base's values.
    co_await engine::NextFrame();
    co_await engine::WaitForEndOfFrame();
    co_await engine::NextFrame();
    co_await engine::WaitForSeconds(0.25f);
    // With zero as the previous value, any health or armour above zero counts as a gain, so bars
    // and texts are filled in even if no signal has arrived.
    _previousHealth = 0.0f;
    _previousArmor = 0.0f;
    ArmorOrHealthUpdated();
}

engine::Transform* PlayerHealthAndArmorView::ArmorBarTransform() const {
    HealthBarTrailingImage* bar = armorBar.Get();
    return bar ? &bar->transform() : nullptr;
}

void PlayerHealthAndArmorView::ArmorOrHealthUpdated() {
    PlayerHealth* health = _playerHealth.Get();
    if (!health) return;
    UpdateHealthDisplay();
    UpdateArmorDisplay();
    // Stored only after both displays have compared against the old values; stored earlier, each
    // of them would see no change.
    _previousHealth = health->CurrentBaseHealth();
    _previousArmor = health->CurrentArmorHealth();
}

void PlayerHealthAndArmorView::UpdateHealthDisplay() {
    PlayerHealth* health = _playerHealth.Get();
    if (!health) return;
    const float current = health->CurrentBaseHealth();
    // The signal covers both values, so this keeps the health number from flashing when only the
    // armour changed.
    if (Approximately(current, _previousHealth)) return;
    if (HealthBarTrailingImage* bar = healthBar.Get())
        bar->UpdateHealth(health->CurrentNormalizedHealth());
    if (engine::TextLabel* text = healthText.Get()) {
        text->text = WholeNumber(current);
        AnimateTextChange(text, current > _previousHealth ? HealthGainColor : HealthLossColor,
                          _healthTextColor);
    }
}

void PlayerHealthAndArmorView::UpdateArmorDisplay() {
    PlayerHealth* health = _playerHealth.Get();
    if (!health) return;
    const float current = health->CurrentArmorHealth();
    if (Approximately(current, _previousArmor)) return;
    if (HealthBarTrailingImage* bar = armorBar.Get())
        bar->UpdateHealth(health->CurrentNormalizedArmor());
    if (engine::TextLabel* text = armorText.Get()) {
        text->text = WholeNumber(current);
        AnimateTextChange(text, current > _previousArmor ? ArmorGainColor : ArmorLossColor,
                          _armorTextColor);
    }
}

void PlayerHealthAndArmorView::AnimateTextChange(engine::TextLabel* text, Color flashColor,
                                                 Color originalColor) {
    if (!text) return;
    engine::Transform& label = text->transform();
    // Ends a flash that is still running, or two sequences would write the same colour and scale
    // at once.
    Tween::KillOn(text);
    Tween::KillOn(&label);
    auto getColor = [text] { return text->color; };
    auto setColor = [text](Color color) { text->color = color; };
    // The colour flashes in 0.1 s alongside a 0.15 s scale pop; the scale then takes 0.15 s to
    // return and the colour 0.2 s, about 0.5 s in all. The lambdas hold a raw label pointer, so
    // the label must outlive the tweens.
    Tween::Sequence()
        .Append(Tween::To<Color>(getColor, setColor, flashColor, 0.1f))
        .Join(Tween::Scale(label, 1.2f, 0.15f).SetEase(engine::Ease::OutBack))
        .Append(Tween::Scale(label, 1.0f, 0.15f))
        .Append(Tween::To<Color>(getColor, setColor, originalColor, 0.2f))
        .SetTarget(text)
        .SetOwner(*text);
}
