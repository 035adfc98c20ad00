/*
 * Checks that haptic requests are recorded and logged by an object tied to the running
 * Application. Haptics::Current() returns the same instance while that application lives and null,
 * with an error logged, once it is gone. The record of played patterns and the preset switch start
 * afresh with the next application.
 */
#include "engine/haptics/Haptics.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"

namespace {

using engine::HapticPattern;
using engine::Haptics;

TEST(HapticsTest, RecordsAndLogsEachPatternInOrderPerApplication) {
    // Declared outside the application's scope so that it still captures the error logged after
    // the last application ends.
    engine::CapturingLogSink log;
    {
        engine::Application app;
        Haptics* haptics = Haptics::Current();
        ASSERT_NE(haptics, nullptr);
        EXPECT_EQ(haptics, Haptics::Current());
        EXPECT_EQ(haptics->fallbackPattern(), HapticPattern::Vibration);
        haptics->Play(HapticPattern::HeavyImpact);
        haptics->Vibrate();
        // No pattern has the value 40: the call adds a log line but no entry to played(), hence
        // three lines against two patterns.
        haptics->Play(static_cast<HapticPattern>(40));
        EXPECT_EQ(haptics->played(), (std::vector<HapticPattern>{HapticPattern::HeavyImpact,
                                                                 HapticPattern::Vibration}));
        EXPECT_EQ(log.Lines(),
                  (std::vector<std::string>{"Haptics: HeavyImpact", "Haptics: Vibration",
                                            "Haptics: unknown pattern; nothing plays."}));
        EXPECT_EQ(engine::HapticPatternName(HapticPattern::SoftImpact), "SoftImpact");
        EXPECT_EQ(engine::HapticPatternName(static_cast<HapticPattern>(40)), "Unknown");
    }
    log.Clear();
    {
        engine::Application next;
        EXPECT_TRUE(Haptics::Current()->played().empty());
    }
    EXPECT_EQ(Haptics::Current(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Haptics: no application is running"));
}

TEST(HapticsTest, PresetSupportIsTheDevicesAndStartsOnPerApplication) {
    {
        engine::Application app;
        EXPECT_TRUE(Haptics::Current()->supportsPresets());
        // Turned off here so that the next application can show the setting does not carry over.
        Haptics::Current()->SetSupportsPresets(false);
        EXPECT_FALSE(Haptics::Current()->supportsPresets());
    }
    engine::Application next;
    EXPECT_TRUE(Haptics::Current()->supportsPresets());
}

}  // namespace
