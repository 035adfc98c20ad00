#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "framework/saving/EntitySaver.hpp"
#include "framework/saving/PlayerEntity.hpp"

class PlayerResource;

// Keeps the wallet on its own object as a PlayerEntity record.
class PlayerEntitySaver : public EntitySaver<PlayerEntity> {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetEntity(const PlayerEntity& entity) override;
    // The wallet's current amounts: a new wallet is empty, so its defaults are the same.
    PlayerEntity GetEntity(bool defaultValues) override;

protected:
    bool HasOwner() const override { return static_cast<bool>(_playerResource); }

private:
    engine::Ref<PlayerResource> _playerResource;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
