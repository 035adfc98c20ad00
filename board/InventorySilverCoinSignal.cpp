/*
 * Narrows the board's coin signal to its plain amount, so that a handler gets an int and needs no
 * InventorySignals type.
 */
#include "board/InventorySilverCoinSignal.hpp"

#include <utility>

#include "board/InventorySignals.hpp"
#include "engine/di/SignalBus.hpp"

engine::ScopedConnection InventorySilverCoinSignal::ConnectCountUpdated(
    engine::SignalBus& bus, std::function<void(int)> handler) {
    using Signal = InventorySignals::SilverCoinCountUpdated;
    return bus.Connect<Signal>(
        [handler = std::move(handler)](const Signal& signal) { handler(signal.CoinAmount); });
}
