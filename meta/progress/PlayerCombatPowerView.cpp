/*
 * Shows the combat power of the active items in a label, recalculated at start and some time after
 * each deck update. Inject must run before OnEnable, which connects through the signal bus it
 * stores.
 */
#include "meta/progress/PlayerCombatPowerView.hpp"

#include "engine/core/Log.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/composition/MainMenuInstaller.hpp"
#include "framework/utilities/NumberFormat.hpp"
#include "meta/progress/CpCalculator.hpp"

void PlayerCombatPowerView::Inject(engine::Resolver& resolver) {
    _signal = &resolver.signalBus();
    _calculator = resolver.TryResolve<CpCalculator>();
    if (!_calculator)
        engine::Log::Error("PlayerCombatPowerView on '" + name() + "': no CpCalculator is bound.");
}

void PlayerCombatPowerView::OnStart() {
    Component::OnStart();
    UpdateText();
}

void PlayerCombatPowerView::OnEnable() {
    Component::OnEnable();
    _subscriptions += _signal->Connect<MainMenuInstaller::ActiveItemsUpdated>(
        this, &PlayerCombatPowerView::OnActiveItemsUpdated);
}

void PlayerCombatPowerView::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}

void PlayerCombatPowerView::OnActiveItemsUpdated() {
    // The power is calculated when the delay ends, not when the signal arrives, so the text
    // reflects the items active at that later moment.
    engine::Tween::InvokeLater(*this, kRefreshDelay, &PlayerCombatPowerView::UpdateText, true);
}

void PlayerCombatPowerView::UpdateText() {
    // Without a label or a calculator the refresh does nothing; Inject has already logged the
    // missing calculator.
    if (!cpText || !_calculator) return;
    cpText->text = FormatFixed(_calculator->GetCpOfActiveItems(), 0);
}
