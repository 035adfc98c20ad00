/*
 * Checks how a LevelSetting turns its authored fields into sources, items to place and an active
 * economy, and how its authoring helpers read and rewrite the waves. Random results are tested by
 * seeding the shared generator right before a call and repeating over many seeds, so the
 * assertions cover what must hold for each draw instead of one fixed sequence. Two fixtures own
 * the items, units and waves that the level merely points at, and the tests adjust those fields
 * before calling the method under test. Warnings, errors and reports are read through a
 * CapturingLogSink that has to exist before the call that logs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/units/UnitData.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/LevelSetting.hpp"

namespace {

using engine::CapturingLogSink;
using engine::LogLevel;
using engine::Vector2;
using engine::Vector3;

// Drops the rotations and keeps the order, so a test can compare where the sources stand, and in
// which sequence, in one expression.
std::vector<Vector2> Positions(const std::vector<SourceSettings>& sources) {
    std::vector<Vector2> positions;
    for (const SourceSettings& s : sources) positions.push_back(s.sourcePosition);
    return positions;
}

TEST(LevelSettingSourcesTest, FixedSourcesAreTheDefaultAndADistinctAdditionalOne) {
    LevelSetting level;
    level.defaultSourcePosition = {2.0f, -1.0f};
    level.defaultSourceRotation = {0.0f, 0.0f, 90.0f};
    level.defaultSourcePositionAdditional = {5.0f, 3.0f};
    level.defaultSourceRotationAdditional = {0.0f, 0.0f, 180.0f};

    std::vector<SourceSettings> sources = level.SourceSettings();
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].sourcePosition, Vector2(2.0f, -1.0f));
    EXPECT_EQ(sources[0].sourceRotation, Vector3(0.0f, 0.0f, 90.0f));

    // Until this flag is on, the additional position and rotation are ignored although they are
    // already filled in, which is why the first call gave a single source.
    level.additionalFixedSource = true;
    sources = level.SourceSettings();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[1].sourcePosition, Vector2(5.0f, 3.0f));
    EXPECT_EQ(sources[1].sourceRotation, Vector3(0.0f, 0.0f, 180.0f));

    // Random placement without candidates falls back to the fixed sources.
    level.randomSourcePositioning = true;
    EXPECT_EQ(Positions(level.SourceSettings()),
              (std::vector<Vector2>{{2.0f, -1.0f}, {5.0f, 3.0f}}));

    // An additional source on the default's place (within the vector tolerance) is one source.
    level.defaultSourcePositionAdditional = {2.0f, -1.0f + 1e-6f};
    // The float -1.0f + 1e-6f differs from -1.0f, so an exact comparison would have kept two
    // sources. additionalFixedSource is still on, which leaves the tolerance as the reason for the
    // single result.
    EXPECT_EQ(Positions(level.SourceSettings()), (std::vector<Vector2>{{2.0f, -1.0f}}));
}

TEST(LevelSettingSourcesTest, RandomSourcesNeverShareAPlace) {
    LevelSetting level;
    level.randomSourcePositioning = true;
    level.randomSourceCount = 2;
    // Three entries but two distinct places: the first two share the origin and differ only in
    // rotation. With a count of 2, each draw has to return the origin once and {4, 1} once, and
    // the rotation tells which of the two origin entries was taken.
    level.randomSourceSettings = {{{0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
                                  {{0.0f, 0.0f}, {0.0f, 0.0f, 90.0f}},
                                  {{4.0f, 1.0f}, {0.0f, 0.0f, 0.0f}}};
    std::set<float> rotationsAtOrigin;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        engine::Random::Seed(seed);
        const std::vector<SourceSettings> sources = level.SourceSettings();
        ASSERT_EQ(sources.size(), 2u) << "seed " << seed;
        // Picking two different entries is not enough to pass, since entries 0 and 1 are different
        // and still stand on the same place.
        EXPECT_NE(sources[0].sourcePosition, sources[1].sourcePosition) << "seed " << seed;
        for (const SourceSettings& s : sources)
            if (s.sourcePosition == Vector2(0.0f, 0.0f))
                rotationsAtOrigin.insert(s.sourceRotation.z);
    }
    // Either entry at the shared place can be the one chosen.
    EXPECT_EQ(rotationsAtOrigin, (std::set<float>{0.0f, 90.0f}));
}

TEST(LevelSettingSourcesTest, AskingForMoreSourcesThanPlacesGivesThePlacesThereAre) {
    CapturingLogSink log;
    LevelSetting level;
    level.name = "Level 7";
    level.randomSourcePositioning = true;
    level.randomSourceCount = 3;
    // The limit is the number of distinct places, not of entries: three are asked for and three
    // are listed, yet only two can be returned.
    level.randomSourceSettings = {{{0.0f, 0.0f}, {}}, {{0.0f, 0.0f}, {}}, {{1.0f, 1.0f}, {}}};
    engine::Random::Seed(3);
    std::vector<Vector2> positions = Positions(level.SourceSettings());
    // The order of the drawn sources depends on the seed. Sorting by x makes it fixed, and the two
    // expected places have different x values, so there are no ties.
    std::sort(positions.begin(), positions.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; });
    EXPECT_EQ(positions, (std::vector<Vector2>{{0.0f, 0.0f}, {1.0f, 1.0f}}));
    // Comparing the whole list of warnings also proves that the shortfall is reported once and not
    // for each missing source.
    EXPECT_EQ(log.Lines(LogLevel::Warning),
              (std::vector<std::string>{
                  "Level 7 asks for 3 random light sources but has only 2 distinct places."}));
}

// Three items that all ask for {9, 9}, a place that is not among the random positions. A result at
// {9, 9} therefore shows that the authored position was kept, and any other place shows that a
// random one was assigned. Only the middle item is not movable, so the flag can be traced back to
// its item.
class PredefinedItemsTest : public ::testing::Test {
protected:
    PredefinedItemsTest() {
        level.predefinedUnitItemsToPlace = {{&items[0], true, {9.0f, 9.0f}},
                                            {&items[1], false, {9.0f, 9.0f}},
                                            {&items[2], true, {9.0f, 9.0f}}};
        level.randomPositions = {{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}};
    }

    // The level stores pointers into this array, so the array is declared first and is destroyed
    // after the level.
    BagItemData items[3];
    LevelSetting level;
};

// The random positions are filled in here as well, but they have no effect while randomizeItems is
// off.
TEST_F(PredefinedItemsTest, WithoutRandomisingTheListIsPlacedAsItIs) {
    const std::vector<PredefinedUnitItem> placed = level.PredefinedUnitItemsToPlace();
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[1].itemToPlace, &items[1]);
    EXPECT_FALSE(placed[1].isMovable);
    EXPECT_EQ(placed[2].placementPosition, Vector2(9.0f, 9.0f));
}

TEST_F(PredefinedItemsTest, ARandomDrawPlacesTheCountOnDistinctRandomPositions) {
    level.randomizeItems = true;
    level.minItemCount = 2;
    level.maxItemCount = 2;
    // Both modes run over the same seeds. Positions must differ in either mode; pickItemOnce
    // decides only whether one item may come up twice in a draw.
    for (bool once : {false, true}) {
        level.pickItemOnce = once;
        bool sameItemTwice = false;
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
            engine::Random::Seed(seed);
            const std::vector<PredefinedUnitItem> placed = level.PredefinedUnitItemsToPlace();
            ASSERT_EQ(placed.size(), 2u);
            EXPECT_NE(placed[0].placementPosition, placed[1].placementPosition);
            for (const PredefinedUnitItem& p : placed) {
                EXPECT_NE(std::find(level.randomPositions.begin(), level.randomPositions.end(),
                                    p.placementPosition),
                          level.randomPositions.end());
                // The returned pointer must point into the fixture's array, so the subtraction
                // gives the item's index. The assertion on the range comes before the index is
                // used to look up the expected flag, which is false for index 1 alone.
                const auto index = p.itemToPlace - items;
                ASSERT_TRUE(index >= 0 && index < 3);
                // The piece keeps its own movable flag.
                EXPECT_EQ(p.isMovable, index != 1);
            }
            sameItemTwice |= placed[0].itemToPlace == placed[1].itemToPlace;
        }
        // The flag gathers all 60 seeds: with pickItemOnce off at least one draw must repeat an
        // item, and with it on none may.
        EXPECT_EQ(sameItemTwice, !once) << "pickItemOnce " << once;
    }
}

TEST_F(PredefinedItemsTest, TheCountReachesItsUpperBoundOnlyWhenBothBoundsMeet) {
    level.randomizeItems = true;
    level.minItemCount = 0;
    level.maxItemCount = 2;
    std::set<std::size_t> counts;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::Seed(seed);
        counts.insert(level.PredefinedUnitItemsToPlace().size());
    }
    // With bounds 0 and 2 the count is 0 or 1, because the upper bound is exclusive. Equal bounds
    // are the exception: 2 and 2 give exactly 2, as the test above relies on.
    EXPECT_EQ(counts, (std::set<std::size_t>{0, 1}));

    // Bounds above the number of items are held to it.
    level.minItemCount = 5;
    // Bounds of 5 and 8 both come down to 3, the number of items. They then meet, so the count is
    // 3 itself and not a draw below it.
    level.maxItemCount = 8;
    engine::Random::Seed(1);
    EXPECT_EQ(level.PredefinedUnitItemsToPlace().size(), 3u);
}

TEST_F(PredefinedItemsTest, RunningOutOfPositionsOrItemsPlacesFewer) {
    level.randomizeItems = true;
    level.minItemCount = 3;
    level.maxItemCount = 3;
    // A position is used up when an item takes it, so one position limits the result to one item
    // although three are asked for.
    level.randomPositions = {{4.0f, 4.0f}};
    engine::Random::Seed(5);
    std::vector<PredefinedUnitItem> placed = level.PredefinedUnitItemsToPlace();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].placementPosition, Vector2(4.0f, 4.0f));

    level.randomPositions = {{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}};
    level.pickItemOnce = true;
    // Now the items are the scarce side: two items, each usable once, for a count of 2. Both must
    // be placed, which leaves one of the three positions free.
    level.predefinedUnitItemsToPlace.resize(2);
    level.minItemCount = 2;
    level.maxItemCount = 2;
    EXPECT_EQ(level.PredefinedUnitItemsToPlace().size(), 2u);
    // The level's own lists are left as they were.
    EXPECT_EQ(level.randomPositions.size(), 3u);
    EXPECT_EQ(level.predefinedUnitItemsToPlace.size(), 2u);
}

TEST(LevelSettingEconomyTest, FailedAttemptsChooseTheRetryEconomyAndTheLastOneRepeats) {
    LevelEconomy first, retry1, retry2;
    LevelSetting level;
    level.levelEconomy = &first;
    struct Case {
        int failedAttempts;
        LevelEconomy* expected;
    };
    // Without retry economies the level's own economy applies, however many attempts have failed.
    for (const Case& c : {Case{0, &first}, Case{3, &first}}) {
        level.failedAttempts = c.failedAttempts;
        EXPECT_EQ(level.GetActiveLevelEconomy(), c.expected) << c.failedAttempts;
    }
    level.levelAttemptEconomies = {&retry1, &retry2};
    // Attempt n takes entry n - 1 and stays on the last one: 1 gives retry1, 2 gives retry2 and 5
    // still gives retry2. Only 0 means the level's own economy; negative counts land on the first
    // entry. Subtracting 1 from the lowest int would overflow, so that value must be bounded
    // before any such step.
    for (const Case& c : {Case{0, &first}, Case{1, &retry1}, Case{2, &retry2}, Case{5, &retry2},
                          Case{-4, &retry1}, Case{std::numeric_limits<int>::lowest(), &retry1}}) {
        level.failedAttempts = c.failedAttempts;
        EXPECT_EQ(level.GetActiveLevelEconomy(), c.expected) << c.failedAttempts;
    }
}

// Six units, UnitA to UnitF, whose templates have the powers 1 to 6, spread over three waves. The
// level and the units hold plain pointers to the other members, so tests change the waves directly
// and the level sees the change at once.
class LevelSettingAuthoringTest : public ::testing::Test {
protected:
    LevelSettingAuthoringTest() {
        for (int i = 0; i < 6; ++i) {
            units[i].name = std::string("Unit") + static_cast<char>('A' + i);
            templates[i].power = static_cast<float>(i + 1);
            units[i].combatUnit = &templates[i];
        }
        level.name = "Level 3";
        level.levelWaveData = &waves;
        waves.waves.resize(3);
        // A: 1, B: 2, C: 1, D: 2, E: 1 (forced, counted), F: forced of a wave that places none.
        waves.waves[0].wavePower = 10.0f;
        waves.waves[0].unitWeights = {{A(), 1.0f}, {B(), 1.0f}, {C(), 1.0f}};
        waves.waves[1].wavePower = 12.5f;
        waves.waves[1].unitWeights = {{D(), 1.0f}, {D(), 2.0f}, {B(), 1.0f}};
        waves.waves[1].hasForcedUnits = true;
        waves.waves[1].forcedUnits = {{E(), 1.0f}};
        waves.waves[2].wavePower = 3.0f;
        // An entry without a unit has to be skipped by everything that walks the weights. This
        // wave also lists a forced unit but leaves hasForcedUnits off, so that unit counts for
        // nothing until a test turns the flag on.
        waves.waves[2].unitWeights = {{nullptr, 1.0f}};
        waves.waves[2].forcedUnits = {{&units[5], 0.5f}};
    }

    const UnitData* A() const { return &units[0]; }
    const UnitData* B() const { return &units[1]; }
    const UnitData* C() const { return &units[2]; }
    const UnitData* D() const { return &units[3]; }
    const UnitData* E() const { return &units[4]; }

    CombatUnitTemplate templates[6];
    UnitData units[6];
    LevelWaveData waves;
    LevelSetting level;
};

TEST_F(LevelSettingAuthoringTest, EnemyListTakesTheThreeMostCommonUnitsInFirstSeenOrder) {
    // The list starts with a unit that does not belong in the result, which shows that the update
    // replaces the old content instead of adding to it.
    level.enemyUnits = {E()};
    level.UpdateEnemyList();
    // B and D twice; A wins the tie of the units seen once by being seen first.
    EXPECT_EQ(level.enemyUnits, (std::vector<const UnitData*>{A(), B(), D()}));

    waves.waves[2].hasForcedUnits = true;
    // E now occurs three times, once in the second wave and twice here, and overtakes A. The entry
    // with weight 0 counts like any other, because occurrences are counted and not weights.
    waves.waves[2].forcedUnits = {{E(), 0.0f}, {E(), 1.0f}};
    level.UpdateEnemyList();
    EXPECT_EQ(level.enemyUnits, (std::vector<const UnitData*>{B(), D(), E()}));
    // Every forced unit, repeats kept, in wave order.
    EXPECT_EQ(level.bossUnits, (std::vector<const UnitData*>{E(), E(), E()}));
}

TEST_F(LevelSettingAuthoringTest, ReplaceSwapsTheUnitInWeightsOnlyAndLogsTheCount) {
    CapturingLogSink log;
    // B stands in two weight lists and one forced list. The forced entry must stay B, and the
    // logged count of 2 covers the weights alone.
    waves.waves[1].forcedUnits = {{B(), 0.5f}};
    level.Replace(B(), C());
    EXPECT_EQ(waves.waves[0].unitWeights[1].unitData, C());
    EXPECT_EQ(waves.waves[1].unitWeights[2].unitData, C());
    EXPECT_EQ(waves.waves[1].forcedUnits[0].unitData, B());
    EXPECT_EQ(log.Lines(LogLevel::Info),
              (std::vector<std::string>{"Replaced 2 instances of UnitB with UnitC"}));

    log.Clear();
    // A missing unit on either side would leave nothing sensible to swap or name in the log; here
    // the old unit is null, and the call reports an error without the usual count line.
    level.Replace(nullptr, C());
    EXPECT_EQ(log.Count(LogLevel::Info), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(LevelSettingAuthoringTest, TotalWavePowerAddsTheForcedUnitsOfWavesThatPlaceThem) {
    CapturingLogSink log;
    level.LogTotalWavePower();
    // 10 + 12.5 + 3, and E's power 5; F's wave places no forced units.
    EXPECT_EQ(log.Lines(LogLevel::Info), (std::vector<std::string>{"Total wave power: 30.5"}));

    log.Clear();
    // E is listed a second time with 0.5, but its full power of 5 is added, so that value does not
    // scale the sum: 10 + 12.5 + 4 + 5 + 5 = 36.5.
    waves.waves[1].forcedUnits.push_back({E(), 0.5f});
    waves.waves[2].wavePower = 4.0f;
    level.LogTotalWavePower();
    EXPECT_EQ(log.Lines(LogLevel::Info), (std::vector<std::string>{"Total wave power: 36.5"}));
}

TEST_F(LevelSettingAuthoringTest, CopyWavePowersTakesEachWavesPowerFromTheSourceLevel) {
    LevelWaveData otherWaves;
    otherWaves.waves.resize(2);
    otherWaves.waves[0].wavePower = 40.0f;
    otherWaves.waves[1].wavePower = 55.0f;
    LevelSetting other;
    other.name = "Level 2";
    other.levelWaveData = &otherWaves;
    level.copyFrom = &other;

    CapturingLogSink log;
    level.CopyWavePowers();
    EXPECT_EQ(waves.waves[0].wavePower, 40.0f);
    EXPECT_EQ(waves.waves[1].wavePower, 55.0f);
    // The source has no third wave: that one keeps its power, and the author is told.
    EXPECT_EQ(waves.waves[2].wavePower, 3.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // Only the power is copied. The units of the wave stay, although the source's waves have none.
    EXPECT_EQ(waves.waves[0].unitWeights.size(), 3u);

    level.copyFrom = nullptr;
    level.CopyWavePowers();
    // The log has not been cleared since the first copy, so a count of 1 also shows that the
    // shorter source raised a warning and no error.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
