#include "framework/saving/StatsHolderSaver.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "framework/stats/StatsHolder.hpp"

void StatsHolderSaver::OnCreate() {
    EntitySaver::OnCreate();
    _toSave = GetComponent<StatsHolder>();
    if (!_toSave) {
        engine::Log::Error("StatsHolderSaver on '" + name() + "' found no StatsHolder.");
        return;
    }
    // Right after the holder has reset its stats: what the scene creates after this object (the
    // base reads its health as it is created) sees the saved values, not the defaults.
    if (!key.empty()) Load();
}

void StatsHolderSaver::OnEnable() {
    EntitySaver::OnEnable();
    if (StatsHolder* holder = _toSave.Get())
        _subscriptions += holder->OnSave.Connect(this, &StatsHolderSaver::Save);
}

void StatsHolderSaver::OnDisable() {
    EntitySaver::OnDisable();
    _subscriptions.Clear();
}

void StatsHolderSaver::SetEntity(const std::vector<StatEntity>& entity) {
    if (StatsHolder* holder = _toSave.Get()) holder->SetEntity(entity);
}

std::vector<StatEntity> StatsHolderSaver::GetEntity(bool defaultValues) {
    StatsHolder* holder = _toSave.Get();
    if (!holder) return {};
    return defaultValues ? holder->GetEntityDefault() : holder->GetEntity();
}
