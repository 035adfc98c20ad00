#pragma once

#include "kit/globals/TimerEntity.hpp"

// Something that keeps a timer a TimerEntitySaver saves.
class ITimerEntityHolder {
public:
    virtual ~ITimerEntityHolder() = default;
    virtual void SetTimer(const TimerEntity& timer) = 0;
    virtual TimerEntity GetTimer() const = 0;
    virtual TimerEntity GetDefaultTimer() const = 0;
};
