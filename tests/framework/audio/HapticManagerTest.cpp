/*
 * Drives the haptic manager and reads back the patterns that reached the engine's current haptics
 * device. The manager is built on a storage object that holds the on/off switch, and the tests
 * check that switch in three places: the manager, the storage and the saved integer behind them.
 */
#include "framework/audio/HapticManager.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/haptics/Haptics.hpp"
#include "framework/saving/StorageManager.hpp"
#include "tests/framework/CompositionTestSupport.hpp"

namespace {

using composition_test::FrameworkFixture;
using engine::HapticPattern;
using Played = std::vector<HapticPattern>;

class HapticManagerTest : public FrameworkFixture {
protected:
    // Collects everything played in a test, in order, whichever manager asked for it.
    const Played& played() { return engine::Haptics::Current()->played(); }

    // Must stay above the manager, which is given its address: members are constructed in this
    // order and destroyed in reverse.
    StorageManager storage;
    HapticManager haptics{&storage};
};

TEST_F(HapticManagerTest, EveryKindPlaysItsPresetAndTheFallbackIsTheSelection) {
    EXPECT_EQ(engine::Haptics::Current()->fallbackPattern(), HapticPattern::Selection);
    haptics.HapticImpact(HapticImpactType::Light);
    haptics.HapticImpact(HapticImpactType::Medium);
    haptics.HapticImpact(HapticImpactType::Heavy);
    haptics.HapticImpact(HapticImpactType::Rigid);
    haptics.HapticImpact(HapticImpactType::Soft);
    // Matches no impact type and must play nothing: ten calls are made, but nine patterns are
    // expected.
    haptics.HapticImpact(static_cast<HapticImpactType>(7));
    haptics.HapticNotification(HapticNotificationType::Success);
    haptics.HapticNotification(HapticNotificationType::Failure);
    haptics.HapticNotification(HapticNotificationType::Warning);
    haptics.HapticSelection();
    EXPECT_EQ(
        played(),
        (Played{HapticPattern::LightImpact, HapticPattern::MediumImpact, HapticPattern::HeavyImpact,
                HapticPattern::RigidImpact, HapticPattern::SoftImpact, HapticPattern::Success,
                HapticPattern::Failure, HapticPattern::Warning, HapticPattern::Selection}));
}

TEST_F(HapticManagerTest, WithTheSwitchOffNothingPlaysButTheManifestVibrationStill) {
    haptics.SetHapticEnabled(false);
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(engine::SaveStore::Default().LoadInt("HapticsKey", -1), 0);
    EXPECT_FALSE(storage.IsHapticOn());
    haptics.HapticImpact(HapticImpactType::Heavy);
    haptics.HapticNotification(HapticNotificationType::Success);
    haptics.HapticSelection();
    EXPECT_TRUE(played().empty());
    // This call does not look at the switch, so it plays even though haptics are off.
    haptics.ForAndroidManifest();
    EXPECT_EQ(played(), (Played{HapticPattern::Vibration}));
}

TEST_F(HapticManagerTest, ToggleFlipsTheStoredSwitch) {
    // Nothing has been stored yet, so haptics count as on by default.
    EXPECT_TRUE(haptics.HapticEnabled());
    haptics.ToggleHaptic();
    EXPECT_FALSE(haptics.HapticEnabled());
    EXPECT_EQ(engine::SaveStore::Default().LoadInt("HapticsKey", -1), 0);
    haptics.ToggleHaptic();
    EXPECT_TRUE(storage.IsHapticOn());
    EXPECT_EQ(engine::SaveStore::Default().LoadInt("HapticsKey", -1), 1);
}

TEST_F(HapticManagerTest, WithoutAStoreItIsReportedAndPlaysNothing) {
    HapticManager orphan(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HapticManager: no StorageManager"));
    // With no storage to ask, the manager counts as switched off, and toggling must neither crash
    // nor turn it on.
    orphan.HapticSelection();
    orphan.ToggleHaptic();
    EXPECT_FALSE(orphan.HapticEnabled());
    EXPECT_TRUE(played().empty());
}

}  // namespace
