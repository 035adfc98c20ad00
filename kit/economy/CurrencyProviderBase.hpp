#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/render/Sprite.hpp"

class CurrencyProviderData;

// Prices level-based upgrades: what a level costs, whether the player can pay it, and the
// payment.
class CurrencyProviderBase : public engine::Component {
public:
    // The player's funds changed.
    engine::Event<> OnCurrencyChange;

    virtual const CurrencyProviderData* GetCurrencyProvider() const = 0;
    virtual const engine::Sprite* GetCostSprite() const = 0;
    virtual std::string GetCostString(int level) const = 0;
    virtual bool CanBuy(int level) const = 0;
    // Pays for the level, then calls onComplete.
    virtual void Buy(int level, std::function<void()> onComplete) = 0;
};
