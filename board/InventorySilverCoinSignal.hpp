#pragma once

#include "flow/ISilverCoinSignal.hpp"

// Hears InventorySignals::SilverCoinCountUpdated for those below the board.
class InventorySilverCoinSignal final : public ISilverCoinSignal {
public:
    engine::ScopedConnection ConnectCountUpdated(engine::SignalBus& bus,
                                                 std::function<void(int)> handler) override;
};
