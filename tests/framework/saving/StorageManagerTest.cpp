/*
 * Checks which keys and values StorageManager puts in the default save store, and what it gives
 * back when a key is missing. The three switches share one parameterised test that sets each
 * through the manager and reads the raw integer past it. Levels and other integers are stored,
 * while the score lives only in the manager and leaves no key.
 */
#include "framework/saving/StorageManager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/save/SaveStore.hpp"
#include "tests/framework/CompositionTestSupport.hpp"

namespace {

using composition_test::FrameworkFixture;

engine::SaveStore& Store() {
    return engine::SaveStore::Default();
}

class StorageManagerTest : public FrameworkFixture {
protected:
    StorageManager storage;
};

TEST_F(StorageManagerTest, OnAFirstStartEverySwitchIsOnLevelOneAndReadingWritesNothing) {
    EXPECT_TRUE(storage.IsHapticOn());
    EXPECT_TRUE(storage.IsSfxOn());
    EXPECT_TRUE(storage.IsMusicOn());
    EXPECT_EQ(storage.CurrentLevel(), 1);
    // The second argument comes back for a key that was never saved; the empty key list below
    // shows that it is not stored along the way.
    EXPECT_EQ(storage.LoadInt("ActiveBaseLevel", 1), 1);
    EXPECT_EQ(storage.LoadInt(storage.FailHintShowed, 0), 0);
    EXPECT_TRUE(Store().Keys().empty());
}

struct SwitchCase {
    const char* key;
    std::function<bool(const StorageManager&)> get;
    std::function<void(StorageManager&, bool)> set;
};

class StorageSwitchTest : public FrameworkFixture,
                          public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(StorageSwitchTest, EachSwitchIsOneOrZeroUnderItsKey) {
    const SwitchCase& c = GetParam();
    StorageManager storage;
    c.set(storage, false);
    // Comparing the whole key list also shows that setting one switch leaves the other keys
    // unwritten.
    EXPECT_EQ(Store().Keys(), std::vector<std::string>{c.key});
    // With -1 as the fallback, a missing key cannot pass for a stored 0.
    EXPECT_EQ(Store().LoadInt(c.key, -1), 0);
    EXPECT_FALSE(c.get(storage));
    c.set(storage, true);
    EXPECT_EQ(Store().LoadInt(c.key, -1), 1);
    EXPECT_TRUE(c.get(storage));
    // Only exactly 1 reads as on.
    Store().SaveInt(c.key, 2);
    EXPECT_FALSE(c.get(storage));
}

INSTANTIATE_TEST_SUITE_P(
    Switches, StorageSwitchTest,
    ::testing::Values(SwitchCase{"HapticsKey",
                                 [](const StorageManager& s) { return s.IsHapticOn(); },
                                 [](StorageManager& s, bool on) { s.SetIsHapticOn(on); }},
                      SwitchCase{"SfxKey", [](const StorageManager& s) { return s.IsSfxOn(); },
                                 [](StorageManager& s, bool on) { s.SetIsSfxOn(on); }},
                      SwitchCase{"MusicKey", [](const StorageManager& s) { return s.IsMusicOn(); },
                                 [](StorageManager& s, bool on) { s.SetIsMusicOn(on); }}));

TEST_F(StorageManagerTest, IntegersGoUnderTheirKeysAndTheScoreStaysInMemory) {
    storage.SetCurrentLevel(4);
    EXPECT_EQ(Store().LoadInt("CurrentLevel", -1), 4);
    EXPECT_EQ(storage.CurrentLevel(), 4);
    storage.SaveInt("ActiveAdvancedLevel", 3);
    EXPECT_EQ(storage.LoadInt("ActiveAdvancedLevel", 1), 3);
    EXPECT_EQ(storage.FailHintShowed, "FailHintShowedKey");
    EXPECT_EQ(storage.IsLevelInProgressKey, "IsLevelInProgressKey");

    storage.SetCurrentScore(120);
    EXPECT_EQ(storage.CurrentScore(), 120);
    storage.ResetCurrentScore();
    EXPECT_EQ(storage.CurrentScore(), 0);
    // Keys come back in sorted order: CurrentLevel was saved first, yet stands second. No key for
    // the score appears.
    EXPECT_EQ(Store().Keys(), (std::vector<std::string>{"ActiveAdvancedLevel", "CurrentLevel"}));
}

TEST_F(StorageManagerTest, SettingTheMusicSwitchRaisesItsEventEvenWhenUnchanged) {
    std::vector<bool> seen;
    // The handler reads the switch during the event, so the expected list also shows that the new
    // value is already in place when the event is raised.
    storage.MusicValueChanged.Add([&] { seen.push_back(storage.IsMusicOn()); });
    storage.SetIsMusicOn(false);
    storage.SetIsMusicOn(false);
    storage.SetIsMusicOn(true);
    // The other two switches must add nothing: five calls, three entries.
    storage.SetIsSfxOn(false);
    storage.SetIsHapticOn(false);
    EXPECT_EQ(seen, (std::vector<bool>{false, false, true}));
}

}  // namespace
