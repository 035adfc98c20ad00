/*
 * Checks two jobs of CommonUtilities: vibrating by level and turning large numbers into short
 * text. The first test boots the project, loads a scene and reads what was injected into
 * components that ask for a type, then compares the patterns the haptics engine recorded. The
 * second runs a table of values and needs no scene, because ValueToReadable is static.
 */
#include "framework/utilities/CommonUtilities.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/haptics/Haptics.hpp"
#include "framework/composition/CommonUtilitiesInstaller.hpp"
#include "framework/saving/StorageManager.hpp"
#include "tests/framework/CompositionTestSupport.hpp"

namespace {

using composition_test::FrameworkFixture;
using composition_test::Wants;
using engine::HapticPattern;

class CommonUtilitiesTest : public FrameworkFixture {};

TEST_F(CommonUtilitiesTest, TheInstallersObjectCarriesItAndItVibratesByLevelWhileHapticsAreOn) {
    BootProject();
    // The scene builder fills these through its reference capture, so they are null until
    // LoadScene has run it.
    CommonUtilities* onInstaller = nullptr;
    Wants<CommonUtilities>* user = nullptr;
    Wants<StorageManager>* storageUser = nullptr;
    LoadScene("Battle", {}, [&](engine::Scene& scene) {
        // A second component on an object without an installer: the identity check below fails if
        // the binding picks this one.
        scene.CreateObject("Elsewhere").AddComponent<CommonUtilities>();
        engine::SceneObject& utilities = scene.CreateObject("Utilities");
        onInstaller = &utilities.AddComponent<CommonUtilities>();
        utilities.AddComponent<CommonUtilitiesInstaller>();
        user = &scene.CreateObject("User").AddComponent<Wants<CommonUtilities>>();
        storageUser = &scene.CreateObject("Store").AddComponent<Wants<StorageManager>>();
    });
    ASSERT_EQ(user->got, onInstaller);
    StorageManager* storage = storageUser->got;
    ASSERT_NE(storage, nullptr);

    // Levels 0, 1 and 2 give light, medium and heavy; 3 and -1 fall outside and give medium. The
    // call after haptics are switched off adds nothing, so six calls leave five patterns.
    for (int level : {0, 1, 2, 3, -1}) onInstaller->VibrateNow(level);
    storage->SetIsHapticOn(false);
    onInstaller->VibrateNow(2);
    EXPECT_EQ(engine::Haptics::Current()->played(),
              (std::vector<HapticPattern>{HapticPattern::LightImpact, HapticPattern::MediumImpact,
                                          HapticPattern::HeavyImpact, HapticPattern::MediumImpact,
                                          HapticPattern::MediumImpact}));
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

struct ReadableCase {
    long value;
    int fractionLength;
    const char* expected;
};

class ValueToReadableTest : public ::testing::TestWithParam<ReadableCase> {};

// The unit is chosen before rounding, so 999999 with one decimal stays in K as 1000.0K. A whole
// quotient drops its decimals (1000 gives 1K), and a negative length counts as zero (1250000 gives
// 1M).
TEST_P(ValueToReadableTest, AbbreviatesWithKMBAndT) {
    const ReadableCase& c = GetParam();
    EXPECT_EQ(CommonUtilities::ValueToReadable(c.value, c.fractionLength), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ValueToReadableTest,
    ::testing::Values(
        ReadableCase{0, 2, "0"}, ReadableCase{999, 2, "999"}, ReadableCase{-5000, 1, "-5000"},
        ReadableCase{1000, 2, "1K"}, ReadableCase{1500, 1, "1.5K"}, ReadableCase{1500, 0, "2K"},
        ReadableCase{2500, 0, "3K"}, ReadableCase{1234, 2, "1.23K"}, ReadableCase{1125, 2, "1.13K"},
        ReadableCase{1005, 2, "1.00K"}, ReadableCase{1999, 1, "2.0K"},
        ReadableCase{999'999, 1, "1000.0K"}, ReadableCase{1'000'000, 2, "1M"},
        ReadableCase{1'250'000, 2, "1.25M"}, ReadableCase{1'250'000, -1, "1M"},
        ReadableCase{2'000'000'000, 2, "2B"}, ReadableCase{1'000'000'000, 2, "1B"},
        ReadableCase{1'000'000'000'000, 2, "1T"}, ReadableCase{3'750'000'000, 1, "3.8B"},
        ReadableCase{5'000'000'000'000, 0, "5T"}, ReadableCase{2'500'000'000'000, 1, "2.5T"},
        // In single precision neither 5 * 10^12 nor 10^12 is exact, so a
        // remainder shows and so do the decimals.
        ReadableCase{5'000'000'000'000, 2, "5.00T"},
        ReadableCase{1'000'000'000'000'000, 0, "1000T"}));

}  // namespace
