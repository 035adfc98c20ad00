#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

class PlayerHealth;

namespace engine {
class LineRenderer;
}

// A line that thins as the base loses health.
class HealthLineRenderer : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> lineRenderer;
    // The width at full health; the line's start width once created.
    float maxWidth = 0.7f;

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Both widths become the base's normalised health times maxWidth.
    void UpdateHealthLine();

private:
    engine::Ref<PlayerHealth> _playerHealth;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
