/*
 * Ties the wallet on the saver's own object to its stored record: the wallet's OnSave requests a
 * Save, the record is built from the wallet's current list, and a loaded list is handed back to
 * it.
 */
#include "framework/saving/PlayerEntitySaver.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "framework/resources/PlayerResource.hpp"

void PlayerEntitySaver::OnCreate() {
    EntitySaver::OnCreate();
    // OnEnable subscribes to the wallet found here; without one HasOwner stays false and the base
    // writes nothing.
    _playerResource = GetComponent<PlayerResource>();
    if (!_playerResource)
        engine::Log::Error("PlayerEntitySaver on '" + name() + "' found no PlayerResource.");
}

void PlayerEntitySaver::OnEnable() {
    EntitySaver::OnEnable();
    if (PlayerResource* wallet = _playerResource.Get())
        _subscriptions += wallet->OnSave.Connect(this, &PlayerEntitySaver::Save);
}

void PlayerEntitySaver::OnDisable() {
    EntitySaver::OnDisable();
    _subscriptions.Clear();
}

void PlayerEntitySaver::SetEntity(const PlayerEntity& entity) {
    if (PlayerResource* wallet = _playerResource.Get()) wallet->SetEntity(entity.resources);
}

PlayerEntity PlayerEntitySaver::GetEntity(bool) {
    PlayerResource* wallet = _playerResource.Get();
    return wallet ? PlayerEntity(wallet->GetEntity()) : PlayerEntity();
}
