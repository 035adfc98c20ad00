#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace engine {
class SignalBus;
}
class TriggerBase;

// Turns a zone's satisfaction into one path update, `delay` after the last of a burst.
class TriggerSatisfyPathUpdate : public engine::Component {
public:
    engine::Ref<TriggerBase> trigger;
    float delay = 0.5f;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTriggerSatisfied();

    engine::SignalBus* _signalBus = nullptr;
    engine::TweenHandle _delayDisposable;
    engine::ScopedConnection _satisfied;
};
