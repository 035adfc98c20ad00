#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "framework/records/CostData.hpp"
#include "kit/buildings/UpgradeEntity.hpp"
#include "kit/zones/ResourceTriggerSink.hpp"

// A levelled purchase: each payment into its sink raises the level and prices the next one; at
// the top level the sink goes.
class TriggeredUpgradeable : public engine::Component {
public:
    ResourceTriggerSink* trigger = nullptr;
    const CostData* costData = nullptr;
    engine::ParticleSystem* upgradeEffect = nullptr;
    int maxLevel = 10;
    engine::Event<int> OnUpgrade;
    engine::Event<> OnSave;

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    void StatusUpdate();
    void Upgrade();
    int CurrentLevel() const { return _currentLevel; }

    void SetEntity(const UpgradeEntity& record);
    UpgradeEntity GetEntity() const { return UpgradeEntity{_currentLevel}; }
    UpgradeEntity GetEntityDefault() const { return UpgradeEntity{_currentLevel}; }

private:
    int _currentLevel = 1;
    engine::ScopedConnections _subscriptions;
};
