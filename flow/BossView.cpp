/*
 * Shows a view on the BossComing signal and schedules its hiding. The delayed call is bound to
 * this component, which is how a later signal can cancel it and start the wait again.
 */
#include "flow/BossView.hpp"

#include "engine/di/SignalBus.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "framework/views/UIView.hpp"

void BossView::Inject(engine::Resolver& resolver) {
    _signalBus = &resolver.signalBus();
}

void BossView::OnEnable() {
    engine::Component::OnEnable();
    _subscriptions += _signalBus->Connect<CombatSignals::BossComing>(this, &BossView::OnBossComing);
}

void BossView::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void BossView::OnBossComing() {
    if (!view) return;
    view->Show(false);
    // A second boss within the banner's time keeps it up for its own full time.
    engine::Tween::KillOn(this);
    engine::Tween::InvokeLater(
        *this, kShowDuration,
        [](BossView& self) {
            // The view is tested again because it may have gone during the wait.
            if (self.view) self.view->Hide();
        },
        true);
}
