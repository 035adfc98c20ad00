/*
 * Spawns a floating message through the injected spawner when the watched zone raises
 * OnTriggerSatisfied while the component is enabled.
 */
#include "kit/zones/TriggeredFloatingMessage.hpp"

#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/pooling/FloatingImageTextSpawner.hpp"
#include "kit/zones/TriggerBase.hpp"

void TriggeredFloatingMessage::Inject(engine::Resolver& resolver) {
    _floating = resolver.Resolve<FloatingImageTextSpawner>();
}

// The trigger is read only here, so one assigned while the component is enabled counts from the
// next enable.
void TriggeredFloatingMessage::OnEnable() {
    if (TriggerBase* zone = trigger.Get())
        _connection =
            zone->OnTriggerSatisfied.Connect(this, &TriggeredFloatingMessage::OnSatisfied);
}

void TriggeredFloatingMessage::OnDisable() {
    _connection.Reset();
}

void TriggeredFloatingMessage::OnSatisfied() {
    if (!_floating) return;
    _floating->Spawn(transform().position() + engine::Vector3::up(), message, messageSprite,
                     engine::Color(1.0f, 1.0f, 1.0f, 1.0f), -1.0f);
}
