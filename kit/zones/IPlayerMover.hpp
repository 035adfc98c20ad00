#pragma once

// Whether the player is moving now; zones that wait for a standstill ask it.
class IPlayerMover {
public:
    virtual bool IsPlayerMoving() = 0;

protected:
    ~IPlayerMover() = default;
};
