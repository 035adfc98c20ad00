#pragma once

// A unit that a stun's visual stops for a while.
class IFreezable {
public:
    virtual void FreezeFor(float duration) = 0;

protected:
    ~IFreezable() = default;
};
