#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "kit/globals/ITimerEntityHolder.hpp"
#include "kit/globals/TimerEntity.hpp"

// The timers of a list of holders, as one list in holder order. Snapshots reuse one list.
class TimerEntitySaver : public engine::Component {
public:
    // Holders are the scene's; they must outlive this saver or be removed first.
    void AddHolder(ITimerEntityHolder& holder) { _timerEntityHolders.push_back(&holder); }
    const std::vector<ITimerEntityHolder*>& holders() const { return _timerEntityHolders; }

    // Record i goes to holder i; records past the holders, and holders past the records, are
    // left alone.
    void SetEntity(const std::vector<TimerEntity>& entity);
    const std::vector<TimerEntity>& GetEntity();
    const std::vector<TimerEntity>& GetDefaultEntity();

private:
    std::vector<ITimerEntityHolder*> _timerEntityHolders;
    std::vector<TimerEntity> _timerEntities;
};
