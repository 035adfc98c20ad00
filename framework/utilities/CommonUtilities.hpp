#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/di/Resolver.hpp"

class HapticManager;
class StorageManager;

// Scene helpers: a haptic pulse by strength and short number texts.
class CommonUtilities : public engine::Component {
public:
    void Inject(engine::Resolver& resolver) override;

    // 0: light, 2: heavy, anything else: medium; only while haptics are on.
    void VibrateNow(int level);

    // 999 -> "999", 1000 -> "1K", 1500 with one decimal -> "1.5K", then M, B and T. Decimals
    // are shown only when the value is not a whole number of its unit.
    static std::string ValueToReadable(long value, int fractionLength);

private:
    StorageManager* _storageManager = nullptr;
    HapticManager* _hapticManager = nullptr;
};
