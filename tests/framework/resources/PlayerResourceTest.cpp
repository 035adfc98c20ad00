/*
 * Checks the player's wallet: what gaining, reducing and restoring resources do to the amounts,
 * which events they raise and what ends up in the store. The fixture loads a scene with a wallet,
 * its saver and a converter, and writes each wallet event into a journal, so the tests can compare
 * the order of events as well as their content. A change goes from the wallet to its listeners and
 * then to a save request, which the saver may hold back until some time has passed. Tests of the
 * stored wallet therefore advance the application or close it before they read the record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "framework/IBagItemsState.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/resources/ConvertibleResources.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/saving/PlayerEntitySaver.hpp"
#include "meta/BagItemsManager.hpp"
#include "tests/framework/WalletSceneFixture.hpp"

namespace Quarnel::Save::Demo {
// This operator and the one below stand in the entity's own namespace, because vector comparison
// and the test framework find them by argument-dependent lookup. In the unnamed namespace of the
// tests they would not be found. Amounts are compared exactly, so the expected values have to be
// ones that floats reach without rounding.
bool operator==(const ResourceEntity& a, const ResourceEntity& b) {
    return a.resourceId == b.resourceId && a.resourceValue == b.resourceValue;
}
std::ostream& operator<<(std::ostream& out, const ResourceEntity& e) {
    return out << "{" << e.resourceId << ", " << e.resourceValue << "}";
}
}  // namespace Quarnel::Save::Demo

namespace {

using Quarnel::Save::Demo::ResourceEntity;
using wallet_test::kStep;

ResourceData MakeResource(const char* name, int id) {
    ResourceData resource;
    resource.name = name;
    resource.resourceId = id;
    return resource;
}

class PlayerResourceTest : public wallet_test::WalletSceneFixture {
protected:
    // One unlocked item with a shard, so the converter has exactly one candidate, and locking this
    // type leaves it with none.
    PlayerResourceTest() {
        swordType.name = "Sword";
        swordType.shardResource = &swordShard;
        sword.name = "Sword1";
        sword.itemType = &swordType;
        database.allItems = {&sword};
    }
    // The scene goes before the assets its components point at.
    ~PlayerResourceTest() override { CloseApplication(); }

    // Builds the scene on the store as it stands, so a test that needs a saved wallet has to write
    // it before this call. The wallet and its saver sit on the same object.
    void LoadMenu(const std::string& scene = "Menu") {
        RegisterAndLoad(
            scene,
            [](engine::Context& c) {
                c.Bind<ConvertibleResources>().FromHierarchy();
                c.Bind<BagItemsManager>().FromHierarchy();
                c.Bind<IBagItemsState>().FromHierarchy();
            },
            [this](engine::Scene& s) {
                s.CreateObject("Items").AddComponent<BagItemsManager>().itemDatabase = &database;
                engine::SceneObject& walletObject = s.CreateObject("Wallet");
                wallet = &walletObject.AddComponent<PlayerResource>();
                // The position in this list is what the default index refers to: coins are at 0,
                // and 3 is the first index outside it.
                wallet->possibleResources = {&coins, &gems, &swordShard};
                saver = &walletObject.AddComponent<PlayerEntitySaver>();
                saver->key = "wallet";
                converter = &s.CreateObject("Converter").AddComponent<ConvertibleResources>();
                converter->randomResources = {{&chest, {{&gems, 2}, {&coins, 3}}, 0, 0}};
            });
        // The listeners are added after the scene has loaded, so the journal does not contain the
        // events of restoring or of the first save.
        wallet->OnGainUnit.Add([this](const ResourceData* resource, float total) {
            journal.push_back("unit " + resource->name + " " + Text(total));
        });
        wallet->OnResourceUpdated.Add([this](const ResourceDictionary& all) {
            std::string line = "updated";
            // The entries are written in the wallet's own order, so a journal line also checks
            // that order.
            for (const auto& [resource, amount] : all)
                line += " " + resource->name + "=" + Text(amount);
            journal.push_back(line);
        });
        wallet->OnSave.Add([this] { journal.push_back("save"); });
    }

    static std::string Text(float value) {
        // Rounding to whole hundredths first keeps the float noise of running sums out of the
        // text.
        const long rounded = std::lround(value * 100.0f);
        std::string text = std::to_string(rounded / 100);
        if (rounded % 100 != 0) text += "." + std::to_string(std::abs(rounded % 100));
        return text;
    }

    // Without a record this returns one entry with the identifier -1, so a test can tell a wallet
    // that was never saved from one that was saved empty.
    std::vector<ResourceEntity> StoredWallet() {
        auto record = store().LoadRecord<PlayerEntity>("wallet");
        return record ? record->resources : std::vector<ResourceEntity>{{-1, -1.0f}};
    }

    ResourceData coins = MakeResource("Coins", 1);
    ResourceData gems = MakeResource("Gems", 2);
    ResourceData swordShard = MakeResource("SwordShard", 10);
    ResourceData chest = MakeResource("RandomChest", 50);
    BagItemTypeData swordType;
    BagItemData sword;
    ItemDatabase database;

    engine::Ref<PlayerResource> wallet;
    engine::Ref<PlayerEntitySaver> saver;
    engine::Ref<ConvertibleResources> converter;
    std::vector<std::string> journal;
};

TEST_F(PlayerResourceTest, AGainOfAboutOneUnitIsAnnouncedBeforeTheUpdateAndTheSave) {
    LoadMenu();
    const struct {
        float value;
        // The tolerance around one unit lies between 0.05 and 0.1: 0.95 and 1.05 are announced,
        // 0.9 and 1.1 are not. The gain decides, not the total, and gains add up over the rows.
        bool unit;
    } rows[] = {{1.0f, true},  {0.95f, true}, {1.05f, true},
                {0.9f, false}, {2.0f, false}, {1.1f, false}};
    float total = 0.0f;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        journal.clear();
        wallet->GainResource(&coins, row.value);
        total += row.value;
        std::vector<std::string> expected;
        // The announcement carries the new total and not the gain: the second row gains 0.95 and
        // announces 1.95.
        if (row.unit) expected.push_back("unit Coins " + Text(total));
        expected.push_back("updated Coins=" + Text(total));
        expected.push_back("save");
        EXPECT_EQ(journal, expected);
    }
    EXPECT_FLOAT_EQ(wallet->GetResourceAmount(&coins), total);
}

TEST_F(PlayerResourceTest, GainsKeepTheWalletInOrderAndNeverBelowZero) {
    LoadMenu();
    wallet->GainResource(nullptr, 5.0f);
    EXPECT_TRUE(journal.empty());

    wallet->GainResourceDefault(4.0f);  // coins are the default currency
    wallet->GainResource(&gems, 3.0f);
    journal.clear();
    wallet->GainResource(&coins, -10.0f);
    // 4 - 10 stops at 0. The entry stays in the wallet and keeps its place before the gems, and
    // the change is announced and saved like any other.
    EXPECT_EQ(journal, (std::vector<std::string>{"updated Coins=0 Gems=3", "save"}));
    EXPECT_EQ(wallet->GetEntity(), (std::vector<ResourceEntity>{{1, 0.0f}, {2, 3.0f}}));

    journal.clear();
    // A gain that is not finite is refused before it reaches the amount, since NaN would stay in
    // every later sum. Each try logs one error, and the count below shows that the null resource
    // logged none.
    wallet->GainResource(&gems, std::numeric_limits<float>::quiet_NaN());
    wallet->GainResource(&gems, std::numeric_limits<float>::infinity());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(wallet->GetResourceAmount(&gems), 3.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);

    wallet->SetResources({{&gems, -2.0f}, {&coins, 6.0f}});
    // The given list replaces the wallet together with its order, so the gems now come first, and
    // a negative amount is raised to 0.
    EXPECT_EQ(wallet->GetEntity(), (std::vector<ResourceEntity>{{2, 0.0f}, {1, 6.0f}}));
}

TEST_F(PlayerResourceTest, ADefaultIndexOutsideThePossibleResourcesGivesNothing) {
    LoadMenu();
    wallet->defaultResourceIndex = 3;
    wallet->GainResourceDefault(5.0f);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(wallet->Resources().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "default resource index 3"));
}

TEST_F(PlayerResourceTest, HasResourceAnswersOnlyForWhatIsHeld) {
    LoadMenu();
    wallet->GainResource(&coins, 5.0f);
    // A gain of 0 still creates an entry, and that makes the gems held. The shard has no entry, so
    // it fails even when 0 is asked for.
    wallet->GainResource(&gems, 0.0f);
    EXPECT_TRUE(wallet->HasResource(&coins, 5.0f));
    EXPECT_FALSE(wallet->HasResource(&coins, 5.5f));
    EXPECT_TRUE(wallet->HasResource(&gems, 0.0f));
    EXPECT_FALSE(wallet->HasResource(&swordShard, 0.0f));  // not held, even for nothing
    EXPECT_FALSE(wallet->HasResource(nullptr, 0.0f));

    // A price with no lines is always met. Otherwise each line has to pass by itself, so a single
    // missing or null resource refuses the whole price.
    EXPECT_TRUE(wallet->HasResources({}));
    EXPECT_TRUE(wallet->HasResources({{&coins, 5}, {&gems, 0}}));
    EXPECT_FALSE(wallet->HasResources({{&coins, 5}, {&swordShard, 0}}));
    EXPECT_FALSE(wallet->HasResources({{nullptr, 0}}));
    EXPECT_FALSE(wallet->HasResources({{&coins, 6}, {&gems, 0}}));
}

TEST_F(PlayerResourceTest, ReducingFloorsAtZeroAndLeavesWhatIsNotHeldAlone) {
    LoadMenu();
    wallet->GainResource(&coins, 5.0f);
    journal.clear();
    wallet->ReduceResourceBy(&coins, 2.0f);
    // Taking 10 from the remaining 3 is not refused; the amount stops at 0. Code that must not
    // overspend has to ask HasResource first.
    wallet->ReduceResourceBy(&coins, 10.0f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"updated Coins=3", "save", "updated Coins=0", "save"}));
    EXPECT_EQ(wallet->GetResourceAmount(&coins), 0.0f);

    journal.clear();
    wallet->ReduceResourceBy(&gems, 1.0f);
    wallet->ReduceResourceBy(nullptr, 1.0f);
    EXPECT_TRUE(journal.empty());
    // Reducing a resource that is not held adds no entry for it, so there is still only the one
    // for coins, and both calls leave a warning behind.
    EXPECT_EQ(wallet->Resources().size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST_F(PlayerResourceTest, FirstStartSavesTheEmptyWalletAndChangesAreWrittenOncePerSecond) {
    LoadMenu();
    EXPECT_EQ(store().Keys(), (std::vector<std::string>{"wallet"}));
    // The record exists but is empty. Without a record the helper would have returned its -1 entry
    // and this check would fail.
    EXPECT_TRUE(StoredWallet().empty());
    EXPECT_TRUE(wallet->Resources().empty());

    wallet->GainResource(&coins, 5.0f);  // inside the first write's second: queued
    wallet->GainResource(&gems, 2.0f);
    EXPECT_TRUE(StoredWallet().empty());
    app->Advance(0.75f);
    // Both gains arrive together, because the saver writes the wallet as a whole and not one
    // change at a time.
    EXPECT_EQ(StoredWallet(), (std::vector<ResourceEntity>{{1, 5.0f}, {2, 2.0f}}));
}

TEST_F(PlayerResourceTest, RestoringSkipsUnknownIdentifiersAndKeepsTheRest) {
    // Identifier 2 occurs twice: the later amount of 8 wins, but the entry keeps the place of its
    // first occurrence, before the coins. Identifier 999 belongs to none of the possible resources
    // and is left out.
    store().SaveRecord("wallet", PlayerEntity({{2, 7.0f}, {999, 40.0f}, {1, 12.5f}, {2, 8.0f}}));
    LoadMenu();
    EXPECT_EQ(wallet->GetEntity(), (std::vector<ResourceEntity>{{2, 8.0f}, {1, 12.5f}}));
    // One update for the whole restore; its save request rewrites the known entries only.
    EXPECT_EQ(StoredWallet(), (std::vector<ResourceEntity>{{2, 8.0f}, {1, 12.5f}}));
}

// Gold beyond float range would read as infinity, and no save of the wallet could be made
// again: the stored wallet is set aside instead, and what is earned afterwards is kept.
TEST_F(PlayerResourceTest, AStoredAmountBeyondFloatRangeIsSetAsideAndTheWalletKeepsSaving) {
    // 1e39 is a normal double but lies above the largest float, about 3.4e38. It is written as raw
    // JSON because the float of an entity could not hold it.
    const nlohmann::json beyond = {{"resources",
                                    {{{"resourceId", 1}, {"resourceValue", 1e39}},
                                     {{"resourceId", 2}, {"resourceValue", 4.0}}}}};
    ASSERT_TRUE(store().SaveRecord("wallet", beyond));
    LoadMenu();
    // The whole record is refused, so the valid amount of 4 for the second resource is not
    // restored either.
    EXPECT_TRUE(wallet->Resources().empty());
    ASSERT_EQ(store().Rejected().at("wallet").size(), 1u);
    // The rejected record is kept with its content unchanged, which is what allows the wallet to
    // go on with a new record under the same key.
    EXPECT_EQ(store().Rejected().at("wallet")[0]["entry"]["value"], beyond);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"resourceValue\" holds 1e+39"));

    wallet->GainResource(&coins, 45.0f);
    app->Advance(1.0f);
    EXPECT_EQ(StoredWallet(), (std::vector<ResourceEntity>{{1, 45.0f}}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PlayerResourceTest, AChangeStillQueuedWhenTheSceneEndsIsKept) {
    LoadMenu();
    wallet->GainResource(&coins, 9.0f);
    // Proves that the gain is still waiting to be written; otherwise the check after closing would
    // say nothing about the queue.
    ASSERT_TRUE(StoredWallet().empty());
    // Closing the scene has to write what is queued. The fixture's destructor calls this again, so
    // a second call must do no harm.
    CloseApplication();
    EXPECT_EQ(StoredWallet(), (std::vector<ResourceEntity>{{1, 9.0f}}));
}

TEST_F(PlayerResourceTest, RewardsConvertRandomResourcesInPlaceWithoutTouchingTheWallet) {
    LoadMenu();
    // The chest's line is replaced where it stands by its 4 units, 2 gems and 2 of the 3 coins.
    // Lines of the same resource are not merged, so coins and gems each appear twice among the
    // four.
    const auto rewards = wallet->GetConvertedResources({{&coins, 5}, {&chest, 4}, {&gems, 1}});
    ASSERT_EQ(rewards.size(), 4u);
    EXPECT_EQ(rewards[0].resourceData, &coins);
    EXPECT_EQ(rewards[0].amount, 5);
    EXPECT_EQ(rewards[1].resourceData, &gems);
    EXPECT_EQ(rewards[1].amount, 2);
    EXPECT_EQ(rewards[2].resourceData, &coins);
    EXPECT_EQ(rewards[2].amount, 2);
    EXPECT_EQ(rewards[3].resourceData, &gems);
    EXPECT_EQ(rewards[3].amount, 1);
    // The rewards are only worked out here. The wallet stays empty, but the converter has moved on
    // to {1, 1}, so asking again would give a different result.
    EXPECT_TRUE(wallet->Resources().empty());
    EXPECT_EQ(converter->randomResources[0].forcedResourceIndex, 1);
    EXPECT_EQ(converter->randomResources[0].forcedResourceAmount, 1);
}

TEST_F(PlayerResourceTest, WithNoEligibleItemOnlyTheForcedOutcomesAreGranted) {
    swordType.isLocked = true;
    LoadMenu();
    // The forced outcomes cover 2 + 3 = 5 of the 12 units, and the other 7 have no shard to turn
    // into. The index of 2 afterwards means that both outcomes are used up.
    const auto rewards = wallet->GetConvertedResources({{&chest, 12}});
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].resourceData, &gems);
    EXPECT_EQ(rewards[0].amount, 2);
    EXPECT_EQ(rewards[1].resourceData, &coins);
    EXPECT_EQ(rewards[1].amount, 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "No unlocked item with a shard resource to convert RandomChest into; "
                             "7 units are not granted."));
    EXPECT_EQ(converter->randomResources[0].forcedResourceIndex, 2);
}

TEST_F(PlayerResourceTest, DebugLinesListEveryEntry) {
    LoadMenu();
    wallet->GainResource(&coins, 12.5f);
    wallet->GainResource(&gems, 3.0f);
    // Removes what loading and the gains may have logged, so that the list below holds the lines
    // of the two calls and nothing else.
    log.Clear();
    wallet->LogResources();
    wallet->PrintDictionary();
    EXPECT_EQ(log.Lines(engine::LogLevel::Info),
              (std::vector<std::string>{"Coins: 12.5", "Gems: 3", "Coins (ResourceData): 12.5",
                                        "Gems (ResourceData): 3"}));
}

}  // namespace
