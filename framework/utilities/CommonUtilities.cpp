/*
 * Plays a haptic pulse when the stored setting allows it, and shortens whole numbers to text with
 * a unit suffix. The pulse depends on the two managers fetched in Inject, while the number text
 * uses no object state and needs no instance.
 */
#include "framework/utilities/CommonUtilities.hpp"

#include <cmath>

#include "framework/audio/HapticManager.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/utilities/NumberFormat.hpp"

void CommonUtilities::Inject(engine::Resolver& resolver) {
    _storageManager = resolver.Resolve<StorageManager>();
    _hapticManager = resolver.Resolve<HapticManager>();
}

void CommonUtilities::VibrateNow(int level) {
    // Before injection, or with either manager missing, the call does nothing.
    if (!_storageManager || !_hapticManager || !_storageManager->IsHapticOn()) return;
    if (level == 0)
        _hapticManager->HapticImpact(HapticImpactType::Light);
    else if (level == 2)
        _hapticManager->HapticImpact(HapticImpactType::Heavy);
    else
        _hapticManager->HapticImpact(HapticImpactType::Medium);
}

std::string CommonUtilities::ValueToReadable(long value, int fractionLength) {
    // The unit is chosen on the exact value: in single precision one billion would not be above
    // 999,999,999, nor 10^12 above 999,999,999,999. The text is worked out in single precision.
    const float number = static_cast<float>(value);
    const char* suffix;
    float divisor;
    if (value > 999'999'999'999L) {
        suffix = "T";
        divisor = 1e12f;
    } else if (value > 999'999'999L) {
        suffix = "B";
        divisor = 1e9f;
    } else if (value > 999'999L) {
        suffix = "M";
        divisor = 1e6f;
    } else if (value < 1000) {
        // Negative values also end here whatever their size: -5000 gives "-5000", without a unit.
        return FormatFixed(number, 0);
    } else {
        suffix = "K";
        divisor = 1e3f;
    }
    const float scaled = number / divisor;
    // What is left over decides whether decimals appear: 1500 leaves 500 and can show "1.5K",
    // while 2000 leaves 0 and gives "2K" for any fractionLength.
    const float remainder = std::fmod(number, divisor);
    const int decimals = remainder > 0.0f && fractionLength > 0 ? fractionLength : 0;
    return FormatFixed(scaled, decimals) + suffix;
}
