#pragma once

#include <functional>

#include "engine/core/ScopedConnection.hpp"

namespace engine {
class SignalBus;
}

// The board's announcement of the silver-coin count, heard through a scene's bus; the battle
// screen hears it with or without a board in the scene.
class ISilverCoinSignal {
public:
    // Subscribes handler to the announcements on bus; it receives the announced count.
    virtual engine::ScopedConnection ConnectCountUpdated(engine::SignalBus& bus,
                                                         std::function<void(int)> handler) = 0;

protected:
    ~ISilverCoinSignal() = default;
};
