/*
 * Binds an UpgradeEntity to a TriggeredUpgradeable held by reference: the entity is handed in
 * through SetEntity and out through GetEntity, and HasOwner is true just while that reference is
 * set.
 */
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "framework/saving/EntitySaver.hpp"
#include "kit/buildings/TriggeredUpgradeable.hpp"
#include "kit/buildings/UpgradeEntity.hpp"

// Keeps the level of the upgradeable on its object.
class UpgradeableTriggerEntitySaver : public EntitySaver<UpgradeEntity> {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetEntity(const UpgradeEntity& entity) override;
    UpgradeEntity GetEntity(bool defaultValues) override;

protected:
    bool HasOwner() const override { return static_cast<bool>(_toSave); }

private:
    engine::Ref<TriggeredUpgradeable> _toSave;
    engine::ScopedConnections _subscriptions;
};
