/*
 * Connects a cost table with the player's wallet. Every price goes through CostOf, so the
 * displayed text, the affordability test and the payment agree on what a level costs. Wallet
 * updates are passed on as OnCurrencyChange while the component is enabled.
 */
#include "kit/economy/ResourceCurrencyProvider.hpp"

#include <charconv>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/save/SaveStore.hpp"
#include "framework/records/CostData.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/resources/ResourceData.hpp"
#include "kit/economy/CurrencyProviderData.hpp"

void ResourceCurrencyProvider::Inject(engine::Resolver& resolver) {
    CurrencyProviderBase::Inject(resolver);
    _playerStorage = resolver.Resolve<PlayerResource>();
}

void ResourceCurrencyProvider::OnEnable() {
    CurrencyProviderBase::OnEnable();
    // Any resource update is passed on, not just one of resourceCurrency, so listeners should
    // check again rather than assume their price is affected.
    if (PlayerResource* wallet = _playerStorage.Get())
        _walletUpdated = wallet->OnResourceUpdated.Connect(
            [this](const ResourceDictionary&) { OnCurrencyChange.Raise(); });
}

void ResourceCurrencyProvider::OnDisable() {
    CurrencyProviderBase::OnDisable();
    _walletUpdated.Reset();
}

const CurrencyProviderData* ResourceCurrencyProvider::GetCurrencyProvider() const {
    return currencyProviderData;
}

const engine::Sprite* ResourceCurrencyProvider::GetCostSprite() const {
    return resourceCurrency ? resourceCurrency->unitPreviewSprite : nullptr;
}

// No value means no price, which differs from a price of 0. A missing table is logged on each
// call.
std::optional<float> ResourceCurrencyProvider::CostOf(int level) const {
    if (!costData) {
        engine::Log::Error("ResourceCurrencyProvider on '" + name() + "' has no cost table.");
        return std::nullopt;
    }
    return costData->GetCostOfLevel(level);
}

std::string ResourceCurrencyProvider::GetCostString(int level) const {
    const std::optional<float> cost = CostOf(level);
    if (!cost) return {};
    // The shortest text that reads back as the cost: 50 shows "50", 12.5 "12.5".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, *cost);
    // The fallback is for a number that does not fit the buffer; std::to_string would show 12.5 as
    // "12.500000".
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::to_string(*cost);
}

bool ResourceCurrencyProvider::CanBuy(int level) const {
    const PlayerResource* wallet = _playerStorage.Get();
    if (!wallet) return false;
    const std::optional<float> cost = CostOf(level);
    // Tests whether a price exists, not whether it is nonzero, so a free level still reaches the
    // wallet check.
    return cost && wallet->HasResource(resourceCurrency, *cost);
}

// Does not test the funds itself; callers ask CanBuy first, as StatHolderView does.
void ResourceCurrencyProvider::Buy(int level, std::function<void()> onComplete) {
    PlayerResource* wallet = _playerStorage.Get();
    if (!wallet) {
        engine::Log::Error("ResourceCurrencyProvider on '" + name() + "' has no wallet to pay.");
        return;
    }
    const std::optional<float> cost = CostOf(level);
    if (!cost) return;
    // The payment and what it buys reach the save in one write: a save of half a purchase
    // would lose the coins or give the level for free.
    engine::SaveGroup purchase;
    wallet->ReduceResourceBy(resourceCurrency, *cost);
    // Runs while `purchase` is still in scope, so whatever it saves joins the payment's write. It
    // is called before Buy returns.
    if (onComplete) onComplete();
}
