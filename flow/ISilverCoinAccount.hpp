#pragma once

// The run's silver coins as the battle screen reads them.
class ISilverCoinAccount {
public:
    virtual int AvailableSilverCoins() const = 0;

protected:
    ~ISilverCoinAccount() = default;
};
