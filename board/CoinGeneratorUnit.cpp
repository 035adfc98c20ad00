/*
 * Extends the full-fill action of the buff unit with a payment; the base sound plays first, even
 * when the payment is skipped for lack of a stat or an inventory.
 */
#include "board/CoinGeneratorUnit.hpp"

#include "board/InventoryManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "framework/stats/Stat.hpp"

void CoinGeneratorUnit::OnUnitValueFilled() {
    BuffUnitBase::OnUnitValueFilled();
    if (!generatedCoinStat || !_inventoryManager) {
        engine::Log::Warning("The coin generator '" + sceneObject().name() +
                             "' has no coin stat or no inventory to pay into.");
        return;
    }
    // A stat value of 2.9 pays 2 coins.
    _inventoryManager->AddSilverCoins(static_cast<int>(generatedCoinStat->CurrentValue()));
}
