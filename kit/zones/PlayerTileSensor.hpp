#pragma once

#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/RaycastHit.hpp"

namespace engine {
class SignalBus;
}

// Tracks the ground tile under the player (layer 9) and whether one lies ahead, every
// repeatRate seconds from its start until the bonus is reached.
class PlayerTileSensor : public engine::Component {
public:
    float repeatRate = 0.3f;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;
    void OnUpdate() override;

    bool IsOnTile() const { return _activeTile.Get() != nullptr; }
    bool HasIncomingTile() const { return _incomingTile.Get() != nullptr; }
    engine::SceneObject* ActiveTile() const { return _activeTile.Get(); }
    engine::SceneObject* LastTile() const { return _lastTile.Get(); }
    int LayerMask() const { return _layerMask; }

    void TrackCurrentAndLastTile();
    void TrackIncomingTile();
    void OnBonusReach() { _repeating = false; }

private:
    engine::Ref<engine::SceneObject> _activeTile;
    engine::Ref<engine::SceneObject> _incomingTile;
    engine::Ref<engine::SceneObject> _lastTile;
    int _layerMask = 0;
    std::optional<engine::RaycastHit> _hit;
    engine::SignalBus* _signalBus = nullptr;
    bool _levelEnd = false;
    bool _repeating = false;
    float _untilNext = 0.0f;
};
