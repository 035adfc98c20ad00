/*
 * Connects the controller to the saving base class: the controller's OnSave leads to Save, and the
 * two entity methods pass records to and from the controller.
 */
#include "tutorial/CheckpointEntitySaver.hpp"

#include "engine/core/SceneObject.hpp"
#include "tutorial/CheckpointController.hpp"

void CheckpointEntitySaver::OnCreate() {
    EntitySaver::OnCreate();
    // HasOwner tests this reference, so it stays false until this lookup has found a controller.
    _checkpointController = GetComponent<CheckpointController>();
}

void CheckpointEntitySaver::OnEnable() {
    EntitySaver::OnEnable();
    if (CheckpointController* controller = _checkpointController.Get())
        _subscriptions +=
            controller->OnSave.Connect(this, &CheckpointEntitySaver::OnControllerSave);
}

void CheckpointEntitySaver::OnDisable() {
    EntitySaver::OnDisable();
    _subscriptions.Clear();
}

void CheckpointEntitySaver::SetEntity(const CheckpointControllerEntity& entity) {
    if (CheckpointController* controller = _checkpointController.Get())
        controller->SetEntity(entity);
}

CheckpointControllerEntity CheckpointEntitySaver::GetEntity(bool) {
    CheckpointController* controller = _checkpointController.Get();
    // The flag is ignored. Without a controller the record is empty, and restoring an empty one
    // changes no goal's flags.
    return controller ? controller->GetEntity() : CheckpointControllerEntity{};
}
