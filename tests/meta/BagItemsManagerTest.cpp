/*
 * Drives the item collection through a loaded menu scene: how a saved record is applied, how the
 * deck is packed, how items are unlocked and paid for, and when the result reaches the store. A
 * case prepares the asset objects and the store first and then calls LoadCollection, because the
 * components read both while the scene wakes. After that it acts on the manager, the wallet or the
 * signal bus and steps frames with Run to let delays and write throttles pass. Results are read
 * from the types, from the recorded event list, where order matters, and from the stored record.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/save/SaveStore.hpp"
#include "framework/stats/Stat.hpp"
#include "meta/BagItemEntity.hpp"
#include "meta/BagItemsManager.hpp"
#include "tests/meta/CollectionTestSupport.hpp"

namespace {

using collection_test::CollectionFixture;
using Strings = std::vector<std::string>;

class BagItemsManagerTest : public CollectionFixture {
protected:
    // The time scale is global to the process, so a case that stops it would freeze scaled time
    // for the cases that follow unless it is put back here.
    ~BagItemsManagerTest() override { engine::Time::SetTimeScale(1.0f); }
};

TEST_F(BagItemsManagerTest, AFreshInstallAppliesAndWritesTheDefaultRecordAtOnce) {
    Boot();
    A().activeByDefault = true;
    A().currentLevel = 4;  // what the shared asset held from an earlier session
    B().lockedByDefault = true;
    C().activeByDefault = true;
    LoadCollection();

    // Level 4 is discarded: without a record, the defaults overwrite what the asset object still
    // held.
    EXPECT_EQ(A().currentLevel, 1);
    EXPECT_FALSE(A().isLocked);
    EXPECT_TRUE(B().isLocked);
    EXPECT_FALSE(B().isActive);
    // The two active items are packed to the front, and empty positions pad the deck up to the six
    // slots.
    EXPECT_EQ(Deck(), (Strings{"A1", "C1", "-", "-", "-", "-"}));
    EXPECT_EQ(Stored(), (std::vector<BagItemEntity>{
                            {"A", 1, false, true}, {"B", 1, true, false}, {"C", 1, false, true}}));
    EXPECT_EQ(engine::SaveStore::Default().LoadInt("MaxSlots", 0), 6);
}

TEST_F(BagItemsManagerTest, ADefaultRecordWithMoreActiveItemsThanSlotsKeepsThemAll) {
    Boot();
    for (BagItemTypeData& type : types) type.activeByDefault = true;
    // The slot count has to be changed before the scene wakes, which is when the deck is built.
    // Three active items with two slots leave a deck of three: padding fills a short deck, but a
    // long one is not cut.
    LoadCollection(true, [&] { slots->defaultSlots = 2; });
    EXPECT_EQ(Deck(), (Strings{"A1", "B1", "C1"}));
}

TEST_F(BagItemsManagerTest, ALoadedRecordFindsItemsByNameAndPacksTheDeckInRecordOrder) {
    Boot();
    C().currentLevel = 3;
    C().isActive = true;
    // The record names B before A, the reverse of the catalogue, so the deck shows which of the
    // two orders is followed. Gone matches no type and takes up no deck position.
    engine::SaveStore::Default().SaveRecord(
        collection_test::kCollectionKey,
        std::vector<BagItemEntity>{
            {"Gone", 5, false, true}, {"B", 4, false, true}, {"A", 0, true, true}});
    LoadCollection();

    // No record for C: it keeps what its asset holds, outside the deck it was packed from.
    EXPECT_EQ(Deck(), (Strings{"B1", "A1", "-", "-", "-", "-"}));
    EXPECT_EQ(B().currentLevel, 4);
    EXPECT_EQ(A().currentLevel, 1);
    EXPECT_TRUE(A().isLocked);
    EXPECT_EQ(C().currentLevel, 3);
    EXPECT_EQ(Problems(),
              (Strings{"BagItemsManager: the saved level 0 of A is out of range; 1 is used."}));

    // The next save drops the unknown name and writes in catalogue order.
    manager->SaveItems();
    Run(2.0f);
    // C was flagged active in its asset but is stored inactive, in line with the deck. A's
    // corrected level 1 replaces the 0 that was read.
    EXPECT_EQ(Stored(), (std::vector<BagItemEntity>{
                            {"A", 1, true, true}, {"B", 4, false, true}, {"C", 3, false, false}}));
}

TEST_F(BagItemsManagerTest, AnArrangedDeckReloadsPackedInCatalogueOrder) {
    Boot();
    LoadCollection();
    database.activeItems = {nullptr, &items[1], &items[0], nullptr, nullptr, nullptr};
    Bus().Fire(MainMenuInstaller::ActiveItemsUpdated{});
    Run(2.5f);
    // The record holds an active flag per type but no position, so the arrangement with B at 1 and
    // A at 2 is reduced to the fact that both are active.
    EXPECT_EQ(Stored(), (std::vector<BagItemEntity>{
                            {"A", 1, false, true}, {"B", 1, false, true}, {"C", 1, false, false}}));

    // Reloading therefore closes the gap at position 0 and puts A first.
    manager->SetEntities(Stored());
    EXPECT_EQ(Deck(), (Strings{"A1", "B1", "-", "-", "-", "-"}));
}

TEST_F(BagItemsManagerTest, TheDeckOneSecondAfterAnEditReachesTheStoreDespiteTheThrottle) {
    Boot();
    A().activeByDefault = true;
    LoadCollection();  // the default record was just written: the throttle holds the next write
    // The deck is edited in place and the signal tells the collection about it. The active flags
    // follow during Fire, before a frame runs.
    database.activeItems[1] = &items[1];
    Bus().Fire(MainMenuInstaller::ActiveItemsUpdated{});
    EXPECT_TRUE(B().isActive);
    // Changed again without a signal before the second save.
    Run(0.5f);
    // The deck changes 0.5 s after the signal. At 0.9375 s A is still flagged active and at 1.0625
    // s it no longer is, so the deck is read a second time about one second after the signal.
    database.activeItems[0] = nullptr;
    Run(0.4375f);
    EXPECT_TRUE(A().isActive);
    Run(0.125f);
    EXPECT_FALSE(A().isActive);
    // Long enough for the throttled write as well. The record then holds the deck as it was at the
    // second reading, not at the signal.
    Run(1.5f);
    EXPECT_EQ(Stored(),
              (std::vector<BagItemEntity>{
                  {"A", 1, false, false}, {"B", 1, false, true}, {"C", 1, false, false}}));
}

struct LevelCase {
    float level;
    Strings unlocked;
};

class UnlockByLevelTest : public CollectionFixture,
                          public ::testing::WithParamInterface<LevelCase> {};

// A at level 4, B at 5, C at 6: the level is rounded halves to even and must match exactly.
TEST_P(UnlockByLevelTest, UnlocksOnlyTheItemWhoseLevelTheRoundedAmountEquals) {
    Boot();
    for (int i = 0; i < 3; ++i) {
        types[static_cast<std::size_t>(i)].lockedByDefault = true;
        types[static_cast<std::size_t>(i)].unlockAtLevel = 4 + i;
    }
    LoadCollection();
    RecordCollection();
    // The wallet starts without the level resource, so the gain is the whole amount: 4.5 rounds to
    // 4 and unlocks A, 5.5 rounds to 6 and unlocks C, while 7 equals none of the levels and
    // unlocks nothing, although it is above all three.
    wallet->GainResource(&xp, GetParam().level);
    // Keeps the names from the unlock events in order: the prefix is matched at position 0 and its
    // seven characters are cut off.
    Strings unlocked;
    for (const std::string& event : events)
        if (event.rfind("unlock ", 0) == 0) unlocked.push_back(event.substr(7));
    EXPECT_EQ(unlocked, GetParam().unlocked);
}

INSTANTIATE_TEST_SUITE_P(Levels, UnlockByLevelTest,
                         ::testing::Values(LevelCase{4.5f, {"A"}}, LevelCase{5.5f, {"C"}},
                                           LevelCase{5.0f, {"B"}}, LevelCase{6.5f, {"C"}},
                                           LevelCase{7.0f, {}}));

TEST_F(BagItemsManagerTest,
       ItemsReachingTheirLevelTogetherUnlockInCatalogueOrderAndAreAnnounced2sLater) {
    Boot();
    A().lockedByDefault = true;
    A().unlockAtLevel = 3;
    B().lockedByDefault = true;
    B().unlockAtLevel = 3;
    C().unlockAtLevel = 3;  // never locked: nothing to unlock
    LoadCollection();
    RecordSignals();
    RecordCollection();
    // With scaled time stopped, the announcement can arrive only if its delay runs on unscaled
    // time.
    engine::Time::SetTimeScale(0.0f);
    MarkTime();
    wallet->GainResource(&xp, 3.0f);
    // The unlocks are listed before the wallet line because the manager reacts to the same wallet
    // change earlier than the recorder, which connected after the load.
    EXPECT_EQ(events,
              (Strings{"unlock A", "changed A 1", "unlock B", "changed B 1", "wallet 0 0"}));
    events.clear();
    // 1.9375 and 0.0625 add up to exactly 2, so nothing may be announced before the last step.
    Run(1.9375f);
    EXPECT_TRUE(events.empty());
    Run(0.0625f);
    EXPECT_EQ(events, (Strings{"ItemUnlocked A1 at 2.000000", "ItemUnlocked B1 at 2.000000"}));
    // Already unlocked: another change at the same level unlocks nothing more.
    events.clear();
    wallet->GainResource(&res.coin, 1.0f);
    Run(2.5f);
    EXPECT_EQ(events, (Strings{"wallet 1 0"}));
    // The saver's throttle runs on scaled time.
    engine::Time::SetTimeScale(1.0f);
    Run(1.0f);
    EXPECT_EQ(Stored()[0], (BagItemEntity{"A", 1, false, false}));
}

TEST_F(BagItemsManagerTest, TheSavedCollectionIsReadBeforeTheStartChecksTheLevel) {
    Boot();
    A().lockedByDefault = true;
    A().unlockAtLevel = 3;
    A().isLocked = false;  // stale asset state; the record says locked
    SaveWallet(0.0f, 0.0f, 3.0f);
    engine::SaveStore::Default().SaveRecord(collection_test::kCollectionKey,
                                            std::vector<BagItemEntity>{{"A", 1, true, false}});
    // If the level were checked first, A would be skipped as already unlocked and then locked by
    // the record. In the right order the record locks A, and the level 3 from the saved wallet
    // unlocks it.
    LoadCollection();
    // Connecting after the load is early enough here, because the announcement comes two seconds
    // later.
    RecordSignals();
    Run(2.0f);
    EXPECT_FALSE(A().isLocked);
    ASSERT_EQ(events.size(), 1u);
    // Only the start of the text is compared: MarkTime was not called, so the time at its end is
    // not a fixed value.
    EXPECT_EQ(events[0].rfind("ItemUnlocked A1", 0), 0u);
}

TEST_F(BagItemsManagerTest, ThePriceIsTheCeilingOfEachLineAndAnUpgradePaysItInOrder) {
    Boot();
    // 3.5 shards are above the raw price of 3.2 but short of the rounded 4, so the refusal below
    // shows that the rounded price is the one that counts.
    SaveWallet(3.0f, 3.5f);
    LoadCollection();
    // Coins come first and shards second: 2.4 rounds up to 3 and 3.2 to 4.
    const std::vector<ResourceAmountData> price = BagItemsManager::GetResourceAmountList(A());
    ASSERT_EQ(price.size(), 2u);
    EXPECT_EQ(price[0].resourceData, &res.coin);
    EXPECT_EQ(price[0].amount, 3);
    EXPECT_EQ(price[1].resourceData, &res.shard);
    EXPECT_EQ(price[1].amount, 4);
    EXPECT_EQ(BagItemsManager::GetShardsCountRequired(A()), 4);
    EXPECT_EQ(manager->GetShardsCount(A()), 4);

    RecordSignals();
    RecordCollection();
    EXPECT_FALSE(manager->CanUpgradeItem(A()));
    EXPECT_FALSE(manager->UpgradeItem(A()));
    EXPECT_TRUE(events.empty());

    // Brings the shards to exactly 4, and an amount equal to the price is enough.
    wallet->GainResource(&res.shard, 0.5f);
    events.clear();
    EXPECT_TRUE(manager->CanUpgradeAnyItem());
    EXPECT_TRUE(manager->UpgradeItem(A()));
    // Two wallet events mean two separate payments, coins and then shards. The new level is
    // already set when the change is reported, and the signal comes last.
    EXPECT_EQ(events, (Strings{"wallet 0 4", "wallet 0 0", "changed A 2", "ItemStatsUpgraded"}));
    EXPECT_EQ(A().currentLevel, 2);
    EXPECT_FLOAT_EQ(wallet->GetResourceAmount(&res.shard), 0.0f);
    EXPECT_FALSE(manager->CanUpgradeAnyItem());
}

TEST_F(BagItemsManagerTest, APaidUnlockPaysUnlocksAndAnnouncesAtOnceOnlyForALockedItem) {
    Boot();
    B().lockedByDefault = true;
    // Level 10 is out of reach, which keeps the level check from unlocking B for free.
    B().unlockAtLevel = 10;
    // Enough for two payments of 3 coins and 4 shards, so the second call is refused because of
    // the item's state and not for lack of money.
    SaveWallet(6.0f, 8.0f);
    LoadCollection();
    RecordSignals();
    RecordCollection();
    MarkTime();
    EXPECT_TRUE(manager->UnlockItemPaid(items[1]));
    // The unlock costs the price of level 2 but leaves B at level 1. It is announced at time 0,
    // without the 2 s wait of an unlock by level.
    EXPECT_EQ(events, (Strings{"wallet 3 8", "wallet 3 4", "unlock B",
                               "ItemUnlocked B1 at 0.000000", "changed B 1", "ItemStatsUpgraded"}));
    EXPECT_EQ(B().currentLevel, 1);
    events.clear();
    EXPECT_FALSE(manager->UnlockItemPaid(items[1]));
    EXPECT_TRUE(events.empty());
}

TEST_F(BagItemsManagerTest, AnItemAtItsMaximumLevelIsNotUpgradeableAndNoCostIsLookedUp) {
    Boot();
    SaveWallet(100.0f, 100.0f);
    // The shared tables end at level 3, so looking up a price beyond A's maximum would ask for a
    // row they do not have. The price list still has its two lines, both with amount 0.
    A().maxLevel = 3;
    engine::SaveStore::Default().SaveRecord(collection_test::kCollectionKey,
                                            std::vector<BagItemEntity>{{"A", 3, false, true}});
    // A is the whole catalogue here, so CanUpgradeAnyItem depends on it alone.
    database.allItems = {&items[0]};
    LoadCollection();
    RecordCollection();
    EXPECT_FALSE(manager->CanUpgradeItem(A()));
    EXPECT_FALSE(manager->CanUpgradeAnyItem());
    EXPECT_FALSE(manager->UpgradeItem(A()));
    const std::vector<ResourceAmountData> price = BagItemsManager::GetResourceAmountList(A());
    ASSERT_EQ(price.size(), 2u);
    EXPECT_EQ(price[0].amount + price[1].amount, 0);
    wallet->GainResource(&res.coin, 1.0f);
    EXPECT_EQ(A().currentLevel, 3);
    EXPECT_EQ(events, (Strings{"wallet 101 100"}));
    EXPECT_EQ(Problems(), Strings{});
}

// Reads a record back from the file itself, as a restart after a kill would.
template <class T>
T FromFile(const std::filesystem::path& file, const std::string& key) {
    std::ifstream in(file);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // A second store is built from the bytes on disk. Asking the default store would not show
    // whether the write had reached the file.
    engine::SaveStore store(*engine::SaveStore::ParseDocument(bytes.str()));
    return store.LoadRecord<T>(key).value_or(T{});
}

TEST_F(BagItemsManagerTest, AnUpgradeAndAPaidUnlockReachTheFileWhole) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("collection-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run may have left. The default store is then opened here before Boot,
    // which already writes to it.
    std::filesystem::remove_all(folder);
    engine::SaveStore::OpenDefault(folder);
    const std::filesystem::path file = engine::SaveStore::Default().File();
    Boot();
    B().lockedByDefault = true;
    B().unlockAtLevel = 10;
    SaveWallet(6.0f, 8.0f);
    LoadCollection();
    // Both savers wrote within the last second: only a group gets the next writes out at once.
    EXPECT_TRUE(manager->UpgradeItem(A()));
    // No frame has run since the upgrade, so both records must have been written during the call:
    // the wallet went from 6 and 8 to 3 and 4, and A to level 2.
    auto walletInFile = FromFile<PlayerEntity>(file, collection_test::kWalletKey);
    ASSERT_EQ(walletInFile.resources.size(), 3u);
    EXPECT_FLOAT_EQ(walletInFile.resources[0].resourceValue, 3.0f);
    EXPECT_FLOAT_EQ(walletInFile.resources[1].resourceValue, 4.0f);
    EXPECT_EQ(FromFile<std::vector<BagItemEntity>>(file, collection_test::kCollectionKey)[0],
              (BagItemEntity{"A", 2, false, false}));

    // Follows the upgrade with no frame in between and spends the remaining 3 coins and 4 shards.
    EXPECT_TRUE(manager->UnlockItemPaid(items[1]));
    walletInFile = FromFile<PlayerEntity>(file, collection_test::kWalletKey);
    EXPECT_FLOAT_EQ(walletInFile.resources[0].resourceValue, 0.0f);
    EXPECT_FLOAT_EQ(walletInFile.resources[1].resourceValue, 0.0f);
    EXPECT_EQ(FromFile<std::vector<BagItemEntity>>(file, collection_test::kCollectionKey)[1],
              (BagItemEntity{"B", 1, false, false}));
    engine::SaveStore::ResetDefault();
    std::filesystem::remove_all(folder);
}

TEST_F(BagItemsManagerTest, TheBattlesManagerAppliesTheCollectionUnpaddedAndUnlocksNothing) {
    Boot();
    A().lockedByDefault = true;
    A().unlockAtLevel = 2;
    // Level 2 equals A's unlock level, so a start that checked the level would unlock A.
    SaveWallet(0.0f, 0.0f, 2.0f);
    engine::SaveStore::Default().SaveRecord(
        collection_test::kCollectionKey,
        std::vector<BagItemEntity>{
            {"A", 1, true, false}, {"B", 2, false, true}, {"C", 1, false, true}});
    // isInLevel must be set before the scene wakes, as the collection is applied then. With no
    // slot manager in the scene, the deck has just its two active items.
    LoadCollection(false, [&] { manager->isInLevel = true; });
    EXPECT_EQ(Deck(), (Strings{"B1", "C1"}));
    Run(2.5f);
    EXPECT_TRUE(A().isLocked);
    EXPECT_EQ(Problems(), Strings{});
}

TEST_F(BagItemsManagerTest, TheStatToolFillsEachUpgradeableStatsTableFromItsIncreases) {
    Stat damage;
    damage.defaultValue = 10.0f;
    CostData increases;
    // Level 2 has two rows and the first, 33, counts: 99 would take the value for level 3 far
    // above 16.
    increases.levelCosts = {{1, 15.0f}, {2, 33.0f}, {2, 99.0f}};
    A().stats = {&damage};
    A().maxLevel = 4;
    A().valueIncreasePctData = &increases;
    A().upgradeableStatsIndices = {0, 5};
    BagItemsManager::RecalculateItemUpgradeableData(A());

    // There is one table per index, kept empty for the index that names no stat, so tables and
    // indices stay at matching positions.
    ASSERT_EQ(A().statLevelUpDatas.size(), 2u);
    std::vector<std::pair<int, float>> rows;
    for (const LevelCost& row : A().statLevelUpDatas[0].levelValues)
        rows.emplace_back(row.level, row.cost);
    // 10, ceil(10 + 1.5), ceil(12 + 3.3), then no increase for level 3.
    EXPECT_EQ(rows,
              (std::vector<std::pair<int, float>>{{1, 10.0f}, {2, 12.0f}, {3, 16.0f}, {4, 16.0f}}));
    EXPECT_TRUE(A().statLevelUpDatas[1].levelValues.empty());
    EXPECT_EQ(Problems(),
              (Strings{"RecalculateItemUpgradeableData of A: stat index 5 names no stat."}));
}

}  // namespace
