#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/render/Sprite.hpp"

class FloatingImageTextSpawner;
class TriggerBase;

// Pops a message with an icon one unit above itself when its zone is satisfied.
class TriggeredFloatingMessage : public engine::Component {
public:
    engine::Ref<TriggerBase> trigger;
    const engine::Sprite* messageSprite = nullptr;
    std::string message = "Trigger Satisfied";

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSatisfied();

    FloatingImageTextSpawner* _floating = nullptr;
    engine::ScopedConnection _connection;
};
