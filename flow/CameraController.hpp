#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"

namespace engine {
class SignalBus;
class VirtualCamera;
}  // namespace engine

namespace QuarNel::Feel {
class CameraShake;
}

// Switches the battle between the fight's view and the board's by the virtual cameras'
// priorities, and shakes the view when a friendly unit enters a lane. The game camera's priority
// is the scene's own and lies between the two used here.
class CameraController : public engine::Component {
public:
    // The priority of a camera that is to be shown, and of one that gives way.
    static constexpr int kShownPriority = 15;
    static constexpr int kHiddenPriority = 9;

    engine::Ref<engine::VirtualCamera> gameCamera;
    engine::Ref<engine::VirtualCamera> inventoryCamera;
    engine::Ref<engine::VirtualCamera> upgradeCamera;
    engine::Ref<engine::VirtualCamera> buildingFocusCamera;
    engine::Ref<QuarNel::Feel::CameraShake> cameraShake;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

    void SetCameraInventory();
    void SetCameraGame();
    void SetCameraUpgrade();
    void UnsetCameraUpgrade();
    void OnDiceRolled();
    void OnPlayerUnitSpawned();

private:
    engine::SignalBus* _signal = nullptr;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
