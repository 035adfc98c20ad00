#pragma once

// A sensor's hold on the target it has locked; the knockback lets go of it.
class ITargetLock {
public:
    virtual void ResetLockedTarget() = 0;

protected:
    ~ITargetLock() = default;
};
