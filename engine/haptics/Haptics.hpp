#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Application.hpp"

namespace engine {

// The device's preset vibration patterns.
enum class HapticPattern : std::uint8_t {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    // A plain vibration of the device's own length, for devices without presets.
    Vibration,
};

std::string_view HapticPatternName(HapticPattern pattern);

// The haptics device of the running application. Headless, it records (and logs at Debug)
// what would play, in order; a backend may drive a motor from the same calls. One per
// application, made on first use.
class Haptics final : public FrameSystem {
public:
    explicit Haptics(Application& app);
    void Step(FramePhase) override {}

    // The current application's device, or nullptr (logged) without an application.
    static Haptics* Current();

    void Play(HapticPattern pattern);
    // One plain vibration.
    void Vibrate() { Play(HapticPattern::Vibration); }

    // Whether the device plays the preset patterns; headless, it does unless told otherwise.
    bool supportsPresets() const { return _supportsPresets; }
    void SetSupportsPresets(bool supported) { _supportsPresets = supported; }

    // What a device that lacks a preset plays in its place.
    void SetFallbackPattern(HapticPattern pattern) { _fallback = pattern; }
    HapticPattern fallbackPattern() const { return _fallback; }

    // Everything played so far, oldest first.
    const std::vector<HapticPattern>& played() const { return _played; }
    void ClearPlayed() { _played.clear(); }

private:
    std::vector<HapticPattern> _played;
    HapticPattern _fallback = HapticPattern::Vibration;
    bool _supportsPresets = true;
};

}  // namespace engine
