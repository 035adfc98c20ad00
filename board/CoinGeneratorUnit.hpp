#pragma once

#include "board/BuffUnitBase.hpp"

// A buff unit that pays silver coins each time it is full.
class CoinGeneratorUnit : public BuffUnitBase {
public:
    // Coins per fill, truncated to a whole number.
    Stat* generatedCoinStat = nullptr;

    void OnUnitValueFilled() override;
};
