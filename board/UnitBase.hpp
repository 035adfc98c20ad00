#pragma once

#include "engine/core/Component.hpp"

// A board piece that takes part in the fight: light sources, pipes, reflectors and the power
// units. The board-light work completes it (rays, fill, battle phase).
class UnitBase : public engine::Component {
public:
    // On the board and counted by the rays.
    bool isActivated = false;
    // The fight has begun for this unit.
    bool battleReady = false;

    // The item left the board (sold, merged away or returned to the dock).
    virtual void OnDeactivated();
};
