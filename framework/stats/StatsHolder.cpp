/*
 * Resets a list of shared stats, copies their values to and from a saved list matched by index,
 * and turns their update events into save requests. The subscriptions last only while the
 * component is enabled, so an update made while it is disabled raises no save here.
 */
#include "framework/stats/StatsHolder.hpp"

#include "engine/core/Log.hpp"

void StatsHolder::OnCreate() {
    // This overwrites current values, so a restore through SetEntity has to come after it.
    for (Stat* stat : stats)
        if (stat) stat->SetToDefault();
}

void StatsHolder::OnEnable() {
    for (Stat* stat : stats)
        if (stat) _subscriptions += stat->OnUpdate.Connect(this, &StatsHolder::OnStatUpdate);
}

void StatsHolder::OnDisable() {
    _subscriptions.Clear();
}

void StatsHolder::SetEntity(const std::vector<StatEntity>& entities) {
    for (std::size_t i = 0; i < stats.size(); ++i) {
        // With 3 stats and 2 saved values, the first two are already restored when index 2 stops
        // the loop.
        if (i >= entities.size()) {
            engine::Log::Error(
                "Amount of stats is more than the saved amount of stats. Did you add a stat after "
                "saving the game progress?");
            return;
        }
        if (stats[i]) stats[i]->currentValue = entities[i].currentValue;
    }
}

std::vector<StatEntity> StatsHolder::GetEntity() const {
    std::vector<StatEntity> entities;
    entities.reserve(stats.size());
    // A missing stat keeps its place so that the later ones restore into the right stats.
    for (const Stat* stat : stats) entities.emplace_back(stat ? stat->currentValue : 0.0f);
    return entities;
}

std::vector<StatEntity> StatsHolder::GetEntityDefault() const {
    std::vector<StatEntity> entities;
    entities.reserve(stats.size());
    for (const Stat* stat : stats) entities.emplace_back(stat ? stat->defaultValue : 0.0f);
    return entities;
}

void StatsHolder::OnStatUpdate(Stat*) {
    OnSave.Raise();
}
