#pragma once

#include <optional>

#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"
#include "kit/economy/CurrencyProviderBase.hpp"

class CostData;
class CurrencyProviderData;
class PlayerResource;
class ResourceData;

// Prices levels from a cost table, paid in one resource of the scene's wallet.
class ResourceCurrencyProvider : public CurrencyProviderBase {
public:
    const CostData* costData = nullptr;
    const ResourceData* resourceCurrency = nullptr;
    const CurrencyProviderData* currencyProviderData = nullptr;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

    const CurrencyProviderData* GetCurrencyProvider() const override;
    const engine::Sprite* GetCostSprite() const override;
    // Empty for a level the table has no row for.
    std::string GetCostString(int level) const override;
    bool CanBuy(int level) const override;
    // A level without a price (or no wallet) is logged and not bought: onComplete is not called.
    void Buy(int level, std::function<void()> onComplete) override;

private:
    std::optional<float> CostOf(int level) const;

    engine::Ref<PlayerResource> _playerStorage;
    engine::ScopedConnection _walletUpdated;
};
