/*
 * Passes timer records between a list and the registered holders, skipping null holders. Both
 * getters refill the same member list and return a reference to it, so a result holds only until
 * the next getter call; copy it to keep it.
 */
#include "kit/globals/TimerEntitySaver.hpp"

#include <algorithm>

void TimerEntitySaver::SetEntity(const std::vector<TimerEntity>& entity) {
    // The shorter list sets the limit: three records for two holders set two timers.
    const std::size_t count = std::min(entity.size(), _timerEntityHolders.size());
    for (std::size_t i = 0; i < count; ++i)
        if (_timerEntityHolders[i]) _timerEntityHolders[i]->SetTimer(entity[i]);
}

const std::vector<TimerEntity>& TimerEntitySaver::GetEntity() {
    _timerEntities.clear();
    for (const ITimerEntityHolder* holder : _timerEntityHolders)
        if (holder) _timerEntities.push_back(holder->GetTimer());
    return _timerEntities;
}

const std::vector<TimerEntity>& TimerEntitySaver::GetDefaultEntity() {
    _timerEntities.clear();
    for (const ITimerEntityHolder* holder : _timerEntityHolders)
        if (holder) _timerEntities.push_back(holder->GetDefaultTimer());
    return _timerEntities;
}
