#pragma once

#include <string>

#include "engine/render/Sprite.hpp"

// Names a way of paying (a currency) for the upgrade rows.
class CurrencyProviderData {
public:
    std::string name;
    int id = 0;
    const engine::Sprite* currencySprite = nullptr;
};
