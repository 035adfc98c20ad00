/*
 * Checks how a random resource is converted into concrete ones: a configured list of forced
 * outcomes is used up first, across as many conversions as it takes, and the rest is drawn in
 * random chunks from the shards of unlocked items. The converter keeps its place in the forced
 * list as an index and the units left of that outcome, and this pair is what the saver stores and
 * restores. The fixture builds a small catalogue and a scene with the converter, its saver and its
 * logger. Random results are compared with a replay that makes the same draws from the same seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/core/Ref.hpp"
#include "framework/IBagItemsState.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/resources/ConvertibleResources.hpp"
#include "framework/resources/ConvertibleResourcesLogger.hpp"
#include "framework/saving/ConvertibleResourcesSaver.hpp"
#include "meta/BagItemsManager.hpp"
#include "tests/framework/WalletSceneFixture.hpp"

namespace {

using wallet_test::kSeed;
using Lines = std::vector<std::pair<std::string, int>>;

ResourceData MakeResource(const char* name, int id) {
    ResourceData resource;
    resource.name = name;
    resource.resourceId = id;
    return resource;
}

// Turns converted lines into name and amount pairs that can be compared with a literal list. Each
// line must have a resource, since the pointer is followed without a check.
Lines Named(const std::vector<ResourceAmountData>& list) {
    Lines lines;
    for (const auto& line : list) lines.emplace_back(line.resourceData->name, line.amount);
    return lines;
}

class ConvertibleResourcesTest : public wallet_test::WalletSceneFixture {
protected:
    ConvertibleResourcesTest() {
        // Two catalogue items for the sword (two merge levels), one for the axe, one locked bow.
        swordType.shardResource = &swordShard;
        axeType.shardResource = &axeShard;
        bowType.shardResource = &bowShard;
        bowType.isLocked = true;
        items[0].itemType = &swordType;
        items[1].itemType = &swordType;
        items[2].itemType = &axeType;
        items[3].itemType = &bowType;
        // An item without a type has to be skipped when the candidates are collected, just as the
        // locked bow is.
        items[4].itemType = nullptr;
        for (auto& item : items) database.allItems.push_back(&item);
    }
    // The scene goes before the assets its components point at.
    ~ConvertibleResourcesTest() override { CloseApplication(); }

    // Registers and loads a scene around the given entries. Calling it again under another scene
    // name gives a new converter with the configured positions, so any progress found there came
    // from the store. Types and items must be locked or changed before the call.
    void LoadScene(std::vector<ConvertibleResourceData> random, const std::string& scene = "Menu") {
        RegisterAndLoad(
            scene,
            [](engine::Context& c) {
                c.Bind<ConvertibleResources>().FromHierarchy();
                c.Bind<BagItemsManager>().FromHierarchy();
                c.Bind<IBagItemsState>().FromHierarchy();
            },
            [this, random = std::move(random)](engine::Scene& s) {
                s.CreateObject("Items").AddComponent<BagItemsManager>().itemDatabase = &database;
                engine::SceneObject& object = s.CreateObject("Converter");
                converter = &object.AddComponent<ConvertibleResources>();
                converter->randomResources = random;
                saver = &object.AddComponent<ConvertibleResourcesSaver>();
                saver->key = "converter";
                logger = &object.AddComponent<ConvertibleResourcesLogger>();
            });
        // The listener is added once the scene is loaded, so updates raised while loading are not
        // counted. The counter itself is not reset by a later load.
        converter->OnUpdated.Add([this] { ++updates; });
    }

    // The place in the forced list as {index, units left}. {0, 1} means one unit of the first
    // outcome is still owed. An index equal to the length of the list, with 0 left, means that all
    // outcomes are used up.
    std::pair<int, int> Position(std::size_t entry = 0) const {
        return {converter->randomResources[entry].forcedResourceIndex,
                converter->randomResources[entry].forcedResourceAmount};
    }

    // The random phase's draws, replayed from the same seed: a candidate, then a chunk size.
    Lines ReplayRandom(std::uint32_t seed, int amount, const std::vector<const ResourceData*>& pool,
                       Lines start = {}) {
        // A separate generator leaves the shared one untouched. The draws must stay in this order
        // and number, candidate first and chunk second, or the two sequences drift apart after the
        // first chunk.
        engine::RandomGenerator replay(seed);
        while (amount > 0) {
            const ResourceData* picked =
                pool[static_cast<std::size_t>(replay.Range(0, static_cast<int>(pool.size())))];
            // The upper bound is exclusive, so a chunk is 3 to 10 units, cut to what remains. The
            // size is drawn even when 1 or 2 units are left, so the last chunk uses as many draws
            // as the others.
            const int chunk = std::min(replay.Range(3, 11), amount);
            // Chunks of the same shard are merged into the first line that has it, including a
            // forced line passed in through start.
            auto same = std::find_if(start.begin(), start.end(),
                                     [&](const auto& line) { return line.first == picked->name; });
            if (same != start.end())
                same->second += chunk;
            else
                start.emplace_back(picked->name, chunk);
            amount -= chunk;
        }
        return start;
    }

    ResourceData chest = MakeResource("RandomChest", 50);
    ResourceData bag = MakeResource("RandomBag", 51);
    ResourceData a = MakeResource("A", 1);
    ResourceData b = MakeResource("B", 2);
    ResourceData swordShard = MakeResource("SwordShard", 10);
    ResourceData axeShard = MakeResource("AxeShard", 11);
    ResourceData bowShard = MakeResource("BowShard", 12);
    BagItemTypeData swordType, axeType, bowType;
    BagItemData items[5];
    ItemDatabase database;
    // What the catalogue offers: one candidate per unlocked item with a shard, in order.
    const std::vector<const ResourceData*> candidates{&swordShard, &swordShard, &axeShard};

    engine::Ref<ConvertibleResources> converter;
    engine::Ref<ConvertibleResourcesSaver> saver;
    engine::Ref<ConvertibleResourcesLogger> logger;
    int updates = 0;
};

TEST_F(ConvertibleResourcesTest, ForcedOutcomesComeFirstAcrossConversionsThenRandomShards) {
    // Each entry reads: the resource, its forced outcomes, then the index and the units left. Zero
    // units left at an index that has an outcome means that it has not been started.
    LoadScene({{&chest, {{&a, 5}, {&b, 3}}, 0, 0}});
    EXPECT_EQ(Named(*converter->GetConvertedResources(&chest, 4)), (Lines{{"A", 4}}));
    EXPECT_EQ(Position(), (std::pair{0, 1}));

    // Seeded after the first conversion and right before the second, so that the first random draw
    // is also the first one of the replay.
    engine::Random::Seed(kSeed);
    const auto second = converter->GetConvertedResources(&chest, 6);
    // One A and three B are still owed, which leaves 2 of the 6 units for the random phase. The
    // smallest chunk is 3, so a single draw covers them and the result has exactly three lines.
    EXPECT_EQ(Named(*second), ReplayRandom(kSeed, 2, candidates, {{"A", 1}, {"B", 3}}));
    EXPECT_EQ(second->size(), 3u);
    EXPECT_EQ(Position(), (std::pair{2, 0}));
    EXPECT_EQ(updates, 2);
}

TEST_F(ConvertibleResourcesTest, RandomChunksAddUpToTheAmountAndMergeBySharedShard) {
    LoadScene({{&chest, {}, 0, 0}});
    for (std::uint32_t seed : {1u, 2u, 3u, 77u}) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        // With chunks of at most 10 units, 40 units take at least four draws from two shards, so
        // merging is exercised with every seed.
        const auto result = converter->GetConvertedResources(&chest, 40);
        const Lines expected = ReplayRandom(seed, 40, candidates);
        EXPECT_EQ(Named(*result), expected);
        int total = 0;
        for (const auto& line : *result) total += line.amount;
        EXPECT_EQ(total, 40);
        // At most one line per shard, and the locked bow's shard never comes up.
        EXPECT_LE(result->size(), 2u);
        for (const auto& line : *result) EXPECT_NE(line.resourceData, &bowShard);
    }
}

TEST_F(ConvertibleResourcesTest, ARandomChunkJoinsAForcedLineOfTheSameShard) {
    swordType.isLocked = true;  // only the axe is left to pick
    LoadScene({{&chest, {{&axeShard, 2}, {&axeShard, 1}}, 0, 0}});
    // No seed is needed: the axe is the only candidate, and any chunk of 3 to 10 is cut to the 3
    // units left after the forced ones.
    const auto result = converter->GetConvertedResources(&chest, 6);
    // The forced lines stay apart; the chunk of 3 joins the first axe line.
    EXPECT_EQ(Named(*result), (Lines{{"AxeShard", 5}, {"AxeShard", 1}}));
}

TEST_F(ConvertibleResourcesTest, ThePositionIsStoredExactlyAtOutcomeBoundaries) {
    struct Row {
        const char* name;
        int index, left, amount;
        Lines result;
        std::pair<int, int> after;
    };
    // Each row gives the position before, the amount, the lines and the position after. An outcome
    // that ends exactly moves the position on to the next one with its full amount, so 5 units
    // from the start give {2, 4}. Converting nothing still writes a started position: {0, 0}
    // becomes {0, 2}.
    const Row rows[] = {
        {"ends an outcome: the next one in full", 0, 0, 5, {{"A", 2}, {"A", 3}}, {2, 4}},
        {"ends the middle outcome", 1, 0, 3, {{"A", 3}}, {2, 4}},
        {"ends the last outcome", 2, 0, 4, {{"B", 4}}, {3, 0}},
        {"resumes a partial outcome", 1, 1, 1, {{"A", 1}}, {2, 4}},
        {"nothing to convert", 0, 0, 0, {}, {0, 2}},
        {"a negative amount", 2, 3, -4, {}, {2, 3}},
        {"a negative saved position starts over", -3, -1, 2, {{"A", 2}}, {1, 3}},
    };
    LoadScene({{&chest, {{&a, 2}, {&a, 3}, {&b, 4}}, 0, 0}});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The position is overwritten for each row, so the rows do not depend on one another or on
        // their order.
        converter->randomResources[0].forcedResourceIndex = row.index;
        converter->randomResources[0].forcedResourceAmount = row.left;
        const int before = updates;
        const auto result = converter->GetConvertedResources(&chest, row.amount);
        // An empty list and no list are different answers: a known resource converted by 0 gives
        // an empty list, and only an unknown one gives nothing.
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(Named(*result), row.result);
        EXPECT_EQ(Position(), row.after);
        // Each conversion of a known resource raises one update, even when the amount is zero or
        // negative.
        EXPECT_EQ(updates, before + 1);
    }
}

TEST_F(ConvertibleResourcesTest, OnlyRandomResourcesConvert) {
    LoadScene({{&chest, {{&a, 2}}, 0, 0}});
    EXPECT_TRUE(converter->IsRandomResource(&chest));
    EXPECT_FALSE(converter->IsRandomResource(&bag));
    EXPECT_FALSE(converter->IsRandomResource(nullptr));
    EXPECT_EQ(converter->GetConvertedResources(&bag, 3), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Resource not found in RandomResources"));
    EXPECT_EQ(updates, 0);
    // A refused conversion leaves the entry of the other resource unstarted at {0, 0}; even a
    // conversion of 0 units would have changed it to {0, 2}.
    EXPECT_EQ(Position(), (std::pair{0, 0}));
}

TEST_F(ConvertibleResourcesTest, WithNoEligibleItemTheForcedOutcomesStillComeAndNothingElse) {
    swordType.isLocked = true;
    // Together with the locked bow and the item without a type this leaves no candidate. The 2
    // forced units are still given, and the other 7 of the 9 are dropped with a warning rather
    // than drawn forever.
    axeType.shardResource = nullptr;
    LoadScene({{&chest, {{&a, 2}}, 0, 0}});
    const auto result = converter->GetConvertedResources(&chest, 9);
    EXPECT_EQ(Named(*result), (Lines{{"A", 2}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "No unlocked item with a shard resource to convert RandomChest into; "
                             "7 units are not granted."));
    EXPECT_EQ(Position(), (std::pair{1, 0}));
    EXPECT_EQ(updates, 1);
}

TEST_F(ConvertibleResourcesTest, ASavedListAppliesOnlyToTheConfiguredEntries) {
    LoadScene({{&chest, {{&a, 2}}, 0, 0}, {&bag, {{&b, 5}}, 0, 0}});
    // Saved positions are matched to the configured entries by their order alone, since they name
    // no resource. The third has no entry to go to.
    converter->SetEntities({{1, 0}, {0, 4}, {3, 3}});
    EXPECT_EQ(Position(0), (std::pair{1, 0}));
    EXPECT_EQ(Position(1), (std::pair{0, 4}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "3 saved entries for 2 random resources; the extra ones are dropped"));

    converter->SetEntities({{-2, -5}});  // a shorter list leaves the rest as it is
    EXPECT_EQ(Position(0), (std::pair{0, 0}));
    EXPECT_EQ(Position(1), (std::pair{0, 4}));
    // Both lists follow the configured entries, not the length of the list that was last applied.
    EXPECT_EQ(converter->GetEntities().size(), 2u);
    EXPECT_EQ(converter->GetEntitiesDefault().size(), 2u);
}

TEST_F(ConvertibleResourcesTest, TheSaverKeepsThePositionsAcrossScenes) {
    const std::vector<ConvertibleResourceData> random{{&chest, {{&a, 5}, {&b, 3}}, 0, 0},
                                                      {&bag, {{&b, 1}}, 0, 0}};
    LoadScene(random);
    // Loading without a saved record already writes one, with an unstarted position for each
    // entry.
    auto stored = store().LoadRecord<std::vector<ConvertibleResourceEntity>>("converter");
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->size(), 2u);
    EXPECT_EQ((*stored)[0].forcedResourceIndex, 0);
    EXPECT_EQ((*stored)[0].forcedResourceAmount, 0);

    app->Advance(1.0f);
    converter->GetConvertedResources(&chest, 6);  // a quiet second later: written at once
    stored = store().LoadRecord<std::vector<ConvertibleResourceEntity>>("converter");
    // Six units use up the 5 of A and one of the 3 of B, so the stored position is the second
    // outcome with 2 units left.
    EXPECT_EQ((*stored)[0].forcedResourceIndex, 1);
    EXPECT_EQ((*stored)[0].forcedResourceAmount, 2);

    LoadScene(random, "Battle");
    // The scene is built from the same list with {0, 0}, so {1, 2} can only come from the record.
    EXPECT_EQ(Position(0), (std::pair{1, 2}));
    EXPECT_EQ(Named(*converter->GetConvertedResources(&chest, 2)), (Lines{{"B", 2}}));
}

TEST_F(ConvertibleResourcesTest, TheLoggerConvertsForRealAndLogsEachLine) {
    LoadScene({{&chest, {{&a, 2}, {&b, 3}}, 0, 0}});
    logger->resource = &chest;
    logger->amount = 4;
    log.Clear();
    logger->GetAndLog();
    EXPECT_EQ(log.Lines(engine::LogLevel::Info), (std::vector<std::string>{"A: 2", "B: 2"}));
    // Logging goes through a normal conversion and uses up outcomes: after 2 A and 2 B, one of the
    // three B is left.
    EXPECT_EQ(Position(), (std::pair{1, 1}));
}

}  // namespace
