/*
 * Listens to a zone while enabled and answers its signal with a delayed PathUpdateSignal on the
 * bus. Inject must store the bus before that delayed call runs.
 */
#include "kit/leftovers/TriggerSatisfyPathUpdate.hpp"

#include "engine/di/SignalBus.hpp"
#include "engine/tween/Tween.hpp"
#include "kit/leftovers/GlobalSignals.hpp"
#include "kit/zones/TriggerBase.hpp"

void TriggerSatisfyPathUpdate::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _signalBus = &resolver.signalBus();
}

void TriggerSatisfyPathUpdate::OnEnable() {
    engine::Component::OnEnable();
    if (TriggerBase* zone = trigger.Get())
        _satisfied =
            zone->OnTriggerSatisfied.Connect(this, &TriggerSatisfyPathUpdate::OnTriggerSatisfied);
}

void TriggerSatisfyPathUpdate::OnDisable() {
    engine::Component::OnDisable();
    _satisfied.Reset();
}

void TriggerSatisfyPathUpdate::OnTriggerSatisfied() {
    // Killing the pending call restarts the wait: signals at 0 and 0.3 seconds with a delay of 0.5
    // give one update at 0.8.
    _delayDisposable.Kill();
    _delayDisposable = engine::Tween::InvokeLater(*this, delay, [](TriggerSatisfyPathUpdate& self) {
        self._signalBus->Fire(GlobalSignals::PathUpdateSignal{});
    });
}
