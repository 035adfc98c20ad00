/*
 * Runs a zone that draws payment from the player's storage while they stand in it. An accepted
 * entry asks the storage to start sending, and an exit or satisfaction asks it to stop. Receipts
 * come through the inherited ReceiveResource, which calls TriggerSatisfied when due and then
 * PostReceiveResource to refresh the view.
 */
#include "kit/zones/ResourceTriggerSink.hpp"

#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/tween/Tween.hpp"
#include "kit/storage/PlayerStorage.hpp"

void ResourceTriggerSink::OnCreate() {
    ResourceTriggerBase::OnCreate();
    for (const auto& component : sceneObject().components()) {
        // The view is an interface, so it is found by cast; the first match in component order is
        // used.
        if (auto* view = dynamic_cast<IResourceTriggerView*>(component.get())) {
            _view = view;
            break;
        }
    }
}

void ResourceTriggerSink::SetColliderOn(bool on) {
    if (_collider) _collider->SetEnabled(on);
}

void ResourceTriggerSink::UpdateView() {
    OnViewUpdate.Raise();
    if (_view) {
        _view->UpdateView(requiredResource, _currentRequiredAmount, requiredAmount);
        // Also covers a loaded record that is already paid up, where TriggerSatisfied is not
        // called.
        if (hideAfterSatisfy && _currentRequiredAmount < 1.0f) _view->Hide();
    }
    if (_show && visual) visual->SetActive(_currentRequiredAmount >= 1.0f);
}

void ResourceTriggerSink::Init() {
    ResourceTriggerBase::Init();
}

void ResourceTriggerSink::OnPlayerEnter(PlayerResource* playerResource) {
    if (!CanInteractWithTrigger()) return;
    _playerInteractingTrigger = true;
    auto* storage = dynamic_cast<PlayerStorage*>(playerResource);
    // A wallet of another type starts no transfer, though the zone still counts the player as
    // inside.
    if (storage) storage->SendResourceToTargetSerially(*this);
    _playerStorage = storage;
    if (_view) _view->Focus();
}

void ResourceTriggerSink::OnPlayerExit(PlayerResource* playerResource) {
    _playerInteractingTrigger = false;
    if (auto* storage = dynamic_cast<PlayerStorage*>(playerResource))
        storage->StopResourceToTargetSerially();
    if (_view) _view->Unfocus();
}

void ResourceTriggerSink::PostReceiveResource(const ResourceData* resource, float amount) {
    ResourceTriggerBase::PostReceiveResource(resource, amount);
    UpdateView();
}

void ResourceTriggerSink::TriggerSatisfied() {
    OnTriggerSatisfied.Raise();
    engine::Log::Info("Trigger Satisfied");
    if (_view) _view->Unfocus();
    if (resetTrigger) {
        // Starts the next round at the full price: with a price of 10 and 0.5 missing, the amount
        // goes back to 10. The refresh after this receipt then shows the new round.
        _currentRequiredAmount = requiredAmount;
        UpdateView();
    }
    if (stopSinkAfterSatisfied) {
        if (_playerStorage) {
            _playerStorage->StopResourceToTargetSerially();
        } else {
            engine::Log::Info("ResourceTriggerSink: satisfied without a storage, nothing to stop");
        }
    }
    if (hideAfterSatisfy) {
        if (_view) _view->Hide();
        Show();
        // Show switches the collider on, so this has to follow it.
        SetColliderOn(false);
    }
}

void ResourceTriggerSink::Show() {
    _show = true;
    SetColliderOn(true);
    if (visual) {
        visual->SetActive(true);
        engine::Transform& marker = visual->transform();
        const engine::Vector3 rest = marker.localScale();
        engine::Tween::KillOn(&marker);
        // Pops the marker in: from a third of its scale to 1.5 times in 0.4 s, then to its own
        // scale in 0.2 s.
        marker.SetLocalScale(rest / 3.0f);
        engine::Tween::Sequence()
            .Append(engine::Tween::Scale(marker, rest * 1.5f, 0.4f))
            .Append(engine::Tween::Scale(marker, rest, 0.2f));
    }
    // Comes last, so a zone with less than 1 missing ends with its visual off again.
    UpdateView();
}

void ResourceTriggerSink::Hide() {
    // Cleared before UpdateView, which would otherwise turn the visual back on while something is
    // missing.
    _show = false;
    SetColliderOn(false);
    if (visual) visual->SetActive(false);
    UpdateView();
}
