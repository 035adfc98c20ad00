/*
 * Declares the saver that stores a TriggerEntity for a ResourceTriggerBase, which OnCreate looks
 * up before OnEnable can connect to it.
 */
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "framework/saving/EntitySaver.hpp"
#include "kit/zones/ResourceTriggerBase.hpp"
#include "kit/zones/TriggerEntity.hpp"

// Keeps what the resource zone on its object has been paid.
class TriggerEntitySaver : public EntitySaver<TriggerEntity> {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetEntity(const TriggerEntity& entity) override;
    TriggerEntity GetEntity(bool defaultValues) override;

protected:
    // False until OnCreate has found a zone, and again if the reference goes empty.
    bool HasOwner() const override { return static_cast<bool>(_toSave); }

private:
    engine::Ref<ResourceTriggerBase> _toSave;
    engine::ScopedConnections _subscriptions;
};
