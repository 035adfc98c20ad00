/*
 * Changes the view by writing one of two priorities to virtual cameras and leaves the switch
 * itself to the camera system. Opening the inventory raises the board's camera, finishing the
 * modification lowers it, and a spawned player unit triggers the shake. The methods for the
 * upgrade view and the dice roll are public entry points that OnEnable binds to no signal.
 */
#include "flow/CameraController.hpp"

#include "engine/camera/VirtualCamera.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/animation/CameraShake.hpp"
#include "framework/composition/SparkwardInstaller.hpp"
#include "framework/signals/CombatSignals.hpp"

namespace {

// A camera that is unset or destroyed is skipped, so callers need no check of their own.
void SetPriority(engine::Ref<engine::VirtualCamera>& camera, int priority) {
    if (engine::VirtualCamera* virtualCamera = camera.Get()) virtualCamera->priority = priority;
}

}  // namespace

void CameraController::Inject(engine::Resolver& resolver) {
    _signal = &resolver.signalBus();
}

void CameraController::OnEnable() {
    engine::Component::OnEnable();
    if (!_signal) return;
    using S = CombatSignals;
    using C = CameraController;
    // Each signal is connected only if the bus has it declared, so a scene that lacks one still
    // gets the others.
    if (_signal->IsDeclared<S::OpenInventory>())
        _subscriptions += _signal->Connect<S::OpenInventory>(this, &C::SetCameraInventory);
    if (_signal->IsDeclared<S::InventoryModificationCompleted>())
        _subscriptions +=
            _signal->Connect<S::InventoryModificationCompleted>(this, &C::SetCameraGame);
    if (_signal->IsDeclared<SparkwardInstaller::PlayerUnitSpawned>())
        _subscriptions +=
            _signal->Connect<SparkwardInstaller::PlayerUnitSpawned>(this, &C::OnPlayerUnitSpawned);
}

void CameraController::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void CameraController::SetCameraInventory() {
    SetPriority(inventoryCamera, kShownPriority);
}

void CameraController::SetCameraGame() {
    SetPriority(inventoryCamera, kHiddenPriority);
}

void CameraController::SetCameraUpgrade() {
    SetPriority(upgradeCamera, kShownPriority);
}

void CameraController::UnsetCameraUpgrade() {
    SetPriority(upgradeCamera, kHiddenPriority);
    SetPriority(buildingFocusCamera, kHiddenPriority);
    // Besides giving way, both cameras lose their look-at target, so raising the priority alone
    // does not bring the old target back.
    if (engine::VirtualCamera* camera = upgradeCamera.Get()) camera->lookAt = nullptr;
    if (engine::VirtualCamera* camera = buildingFocusCamera.Get()) camera->lookAt = nullptr;
}

// The upgrade view is lowered first, because it shares the shown priority with the inventory
// camera and the two would otherwise tie at 15.
void CameraController::OnDiceRolled() {
    UnsetCameraUpgrade();
    SetPriority(inventoryCamera, kShownPriority);
}

void CameraController::OnPlayerUnitSpawned() {
    if (QuarNel::Feel::CameraShake* shake = cameraShake.Get()) shake->ShakeCamera();
}
