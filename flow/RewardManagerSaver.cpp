#include "flow/RewardManagerSaver.hpp"

void RewardManagerSaver::OnEnable() {
    // The base writes a queued record when the saver goes away, so it is always called.
    EntitySaver::OnEnable();
    if (RewardManager* manager = rewardManager.Get())
        _subscriptions += manager->OnProgressChanged.Connect(this, &RewardManagerSaver::Save);
}

void RewardManagerSaver::OnDisable() {
    EntitySaver::OnDisable();
    _subscriptions.Clear();
}

void RewardManagerSaver::SetEntity(const std::vector<LevelProgressData>& entity) {
    if (RewardManager* manager = rewardManager.Get()) manager->SetEntities(entity);
}

std::vector<LevelProgressData> RewardManagerSaver::GetEntity(bool defaultValues) {
    RewardManager* manager = rewardManager.Get();
    if (!manager) return {};
    return defaultValues ? manager->GetDefaultProgressData() : manager->GetProgressData();
}
