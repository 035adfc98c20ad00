#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "framework/saving/ISaveableEntity.hpp"
#include "framework/saving/StatEntity.hpp"
#include "framework/stats/Stat.hpp"

// Keeps a list of stats: resets them to their defaults when created, and asks for a save (its
// saver listens to OnSave) whenever one of them is set for keeping.
class StatsHolder : public engine::Component, public ISaveableEntity<std::vector<StatEntity>> {
public:
    std::vector<Stat*> stats;

    const std::vector<Stat*>& Stats() const { return stats; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Restores by position; a saved list shorter than the stats is logged and the rest keep
    // their defaults.
    void SetEntity(const std::vector<StatEntity>& entities) override;
    std::vector<StatEntity> GetEntity() const override;
    std::vector<StatEntity> GetEntityDefault() const override;

    void OnStatUpdate(Stat* stat);

private:
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
