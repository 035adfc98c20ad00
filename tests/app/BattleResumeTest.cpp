#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AutoPlayer.hpp"
#include "app/Host.hpp"
#include "battle/lanes/WaveSpawner.hpp"
#include "board/BagDraggableItem.hpp"
#include "board/DraggableItem.hpp"
#include "board/GridCell.hpp"
#include "board/GridManager.hpp"
#include "board/GridUnitManager.hpp"
#include "board/InventoryManager.hpp"
#include "board/InventoryTracker.hpp"
#include "board/ShapeSquare.hpp"
#include "board/TrackLevelProgressData.hpp"
#include "board/UnitBase.hpp"
#include "combat/PlayerHealth.hpp"
#include "content/GameContent.hpp"
#include "content/GameScenes.hpp"
#include "content/SceneSaveKeys.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/di/ProjectContext.hpp"
#include "engine/save/SaveStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flow/LevelManager.hpp"
#include "flow/SkillCard.hpp"
#include "flow/SkillSelection.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/saving/PlayerEntity.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/views/ConfirmationView.hpp"
#include "meta/InventoryDataLoader.hpp"

namespace {

namespace fs = std::filesystem;
using Record = std::optional<TrackLevelProgressData>;
using Placements = std::vector<BagItemPlacementData>;

const char* const kProgressKey = scene_save_keys::BattleProgress;
const char* const kPlacementsKey = scene_save_keys::BattlePlacements;

// An item on the grid as the snapshot names it.
struct BoardEntry {
    std::string name;
    std::vector<engine::Vector2> cells;
    bool operator==(const BoardEntry&) const = default;
};

// The whole game in this process, the autoplayer at the controls, the save in a folder of the
// test's own so that what reached the file can be read back.
class BattleResumeTest : public ::testing::Test {
protected:
    BattleResumeTest() {
        folder = fs::temp_directory_path() /
                 ("sparkward-resume-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        engine::SaveStore::OpenDefault(folder);
    }
    ~BattleResumeTest() override {
        Shutdown();
        engine::SaveStore::ResetDefault();
        fs::remove_all(folder);
    }

    static engine::SaveStore& Store() { return engine::SaveStore::Default(); }
    // The player stands at that level of the one world.
    static void StartAt(int progression) {
        Store().SaveInt("Progression", progression);
        Store().SaveInt("World", 0);
        Store().SaveInt("Level", progression - 1);
    }
    // What the file holds, read as a new run would.
    Record FileRecord() {
        engine::SaveStore file(folder / "save.json");
        return file.LoadRecord<Record>(kProgressKey).value_or(Record{});
    }
    std::optional<Placements> FilePlacements() {
        engine::SaveStore file(folder / "save.json");
        return file.LoadRecord<Placements>(kPlacementsKey);
    }

    void Boot(std::uint32_t seed) {
        engine::Random::Seed(seed);
        content = GameContent::Make();
        // A save this far along has the player's third level, which unlocks the item that fills
        // the bag's seventh slot: without it the play tab keeps the battle back.
        if (Store().LoadInt("Progression") >= 4 && !Store().HasKey(scene_save_keys::Wallet))
            Store().SaveRecord(scene_save_keys::Wallet,
                               PlayerEntity({{content->playerLevel->resourceId, 3.0f}}));
        app = std::make_unique<engine::Application>();
        app->SetFrameStep(kHostFrameStep);
        project = &InstallGame(*app, *content);
        player = std::make_unique<AutoPlayer>(*app);
        app->scenes().LoadSceneAsync(0);
    }
    void Shutdown() {
        player.reset();
        app.reset();
        content.reset();
    }
    // Steps (the autoplayer playing when `play`) until done() or `seconds` of game time.
    bool RunUntil(const std::function<bool()>& done, float seconds, bool play = true) {
        for (float t = 0.0f; t < seconds; t += kHostFrameStep) {
            if (play) player->BeforeFrame();
            app->Step(kHostFrameStep);
            if (done()) return true;
        }
        return false;
    }
    void Run(float seconds, bool play = true) {
        RunUntil([] { return false; }, seconds, play);
    }

    template <class T>
    T* Find() {
        engine::Scene* scene = app->scenes().activeScene();
        return scene ? scene->FindComponent<T>(true) : nullptr;
    }
    GameLoader* Loader() { return project->context().TryResolve<GameLoader>(); }
    InventoryTracker* Tracker() { return Find<InventoryTracker>(); }
    bool InBattle() {
        engine::Scene* scene = app->scenes().activeScene();
        return scene && scene->name() == scene_names::Battle;
    }
    bool TrackerBegun() {
        InventoryTracker* tracker = InBattle() ? Tracker() : nullptr;
        return tracker && tracker->HasBegun();
    }
    ConfirmationView* Question() {
        auto* dialog = app->scenes().persistentScene().FindComponent<ConfirmationView>(false);
        if (!dialog || !dialog->enabledInHierarchy() || !dialog->titleText) return nullptr;
        return dialog->titleText->text == InventoryDataLoader::kQuestionTitle ? dialog : nullptr;
    }

    std::vector<BoardEntry> Board() {
        std::vector<BoardEntry> board;
        for (const auto& item : Find<InventoryManager>()->ActiveBagItems()) {
            BoardEntry entry{item->ItemData()->name, {}};
            for (const auto& cell : item->BagDraggable()->UsedCells())
                entry.cells.push_back(cell->CellCoordinate());
            board.push_back(std::move(entry));
        }
        return board;
    }
    static std::vector<BoardEntry> Board(const Placements& placements) {
        std::vector<BoardEntry> board;
        for (const BagItemPlacementData& p : placements)
            board.push_back({p.BagItemData.name, p.PlacementCellsCoordinates});
        return board;
    }
    // The distinct items standing on the grid's cells.
    int ItemsOnCells() {
        std::vector<const DraggableItem*> items;
        for (const auto& cell : Find<GridManager>()->AllCells()) {
            const ShapeSquare* square = cell ? cell->OccupyingShape() : nullptr;
            const DraggableItem* item = square ? square->DraggableItem() : nullptr;
            if (item && std::find(items.begin(), items.end(), item) == items.end())
                items.push_back(item);
        }
        return static_cast<int>(items.size());
    }
    std::vector<std::string> Dock() {
        std::vector<std::string> dock;
        for (const auto& item : Find<InventoryManager>()->DockItems())
            if (item && !item->IsPendingDestroy()) dock.push_back(item->ItemData()->name);
        return dock;
    }
    static std::vector<std::string> Dock(const TrackLevelProgressData& record) {
        std::vector<std::string> dock;
        for (const BagItemReference& item : record.ExistingDockBagItems) dock.push_back(item.name);
        return dock;
    }
    std::vector<int> ChosenCards() {
        SkillSelection* pool = Find<SkillSelection>();
        std::vector<int> chosen;
        for (const auto& card : pool->SelectedCards()) {
            const auto at = std::find(pool->SkillCards().begin(), pool->SkillCards().end(), card);
            chosen.push_back(static_cast<int>(at - pool->SkillCards().begin()));
        }
        return chosen;
    }
    std::vector<std::string> Warnings() const { return log.Lines(engine::LogLevel::Warning); }

    // Plays the level at `progression` until its first wave is over and the board has opened
    // again with its new offer and the wave's coins.
    void PlayFirstWave(int progression, std::uint32_t seed) {
        StartAt(progression);
        Boot(seed);
        // The spawner names the next wave once one is over.
        ASSERT_TRUE(RunUntil(
            [this] {
                return InBattle() && Find<WaveSpawner>()->ActiveWaveIndex() >= 1 &&
                       !Find<LevelManager>()->IsWaveActive();
            },
            900.0f));
        Run(LevelManager::kBoardReopenDelay + 0.5f, false);
    }

    engine::CapturingLogSink log;
    fs::path folder;
    std::unique_ptr<GameContent> content;
    std::unique_ptr<engine::Application> app;
    engine::ProjectContext* project = nullptr;
    std::unique_ptr<AutoPlayer> player;
};

// A battle at the fourth level (a fixed wall on its board) played to the end of its first wave,
// then left; the next run asks, resumes and stands where the first left off.
TEST_F(BattleResumeTest, AResumedBattleStandsWhereTheSnapshotLeftIt) {
    PlayFirstWave(4, 1);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const int coins = Find<InventoryManager>()->AvailableSilverCoins();
    const std::vector<BoardEntry> board = Board();
    const std::vector<std::string> dock = Dock();
    // A card picked twice is kept once: the record lists each card's index without repeats.
    std::vector<int> cards;
    for (int card : ChosenCards())
        if (std::find(cards.begin(), cards.end(), card) == cards.end()) cards.push_back(card);
    std::vector<engine::Vector2> active;
    for (const auto& cell : Find<GridManager>()->ActiveGridCells())
        active.push_back(cell->CellCoordinate());
    ASSERT_FALSE(board.empty());
    ASSERT_FALSE(cards.empty()) << "no card was chosen in the first wave";
    Shutdown();

    // What the file holds is that moment: the wave's record patched with the reopened board's
    // offer and the wave's coins, and the board's items.
    const Record record = FileRecord();
    ASSERT_TRUE(record);
    const std::optional<Placements> placements = FilePlacements();
    ASSERT_TRUE(placements);
    EXPECT_EQ(record->LastPlayedWaveNumber, 1);
    EXPECT_EQ(record->AvailableSilverCoins, coins);
    EXPECT_EQ(Dock(*record), dock);
    EXPECT_EQ(record->SelectedSkillsIndexNumbers, cards);
    EXPECT_EQ(Board(*placements), board);
    EXPECT_EQ(record->ListOfActiveCells, active);

    // A card index the pool does not have is passed over.
    TrackLevelProgressData edited = *record;
    edited.SelectedSkillsIndexNumbers.push_back(9999);
    ASSERT_TRUE(Store().SaveRecord(kProgressKey, Record(edited)));

    Boot(2);
    ASSERT_TRUE(RunUntil([this] { return Question() != nullptr; }, 30.0f, false));
    EXPECT_EQ(Question()->messageText->text, "Would you like to resume your lost progress?");
    ASSERT_TRUE(RunUntil([this] { return TrackerBegun(); }, 60.0f));
    ASSERT_TRUE(Tracker()->Restored());
    EXPECT_TRUE(Loader()->UnfinishedProgressFound());

    InventoryManager& inventory = *Find<InventoryManager>();
    // The level-start grant comes before the restore and is not added.
    Run(1.0f, false);
    EXPECT_EQ(inventory.AvailableSilverCoins(), record->AvailableSilverCoins);
    EXPECT_EQ(inventory.FreeRefreshAvailable(), record->AvailableRefreshTokens);
    EXPECT_EQ(static_cast<int>(Find<PlayerHealth>()->CurrentBaseHealth()),
              record->PlayerCurrentHealth);
    // Picked again in the pool's order.
    std::vector<int> picked = cards;
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(ChosenCards(), picked);
    EXPECT_EQ(Dock(), Dock(*record));
    EXPECT_EQ(Board(), Board(*placements));
    EXPECT_EQ(Find<WaveSpawner>()->ActiveWaveIndex(), 1);
    std::vector<engine::Vector2> restoredCells;
    for (const auto& cell : Find<GridManager>()->ActiveGridCells())
        restoredCells.push_back(cell->CellCoordinate());
    EXPECT_EQ(restoredCells, record->ListOfActiveCells);

    // The level's fixed wall stands once, where the set-up puts it, still fixed; the player's
    // items are bought ones that move without paying, and their units are on the board.
    int walls = 0;
    const GridUnitManager& units = *Find<GridUnitManager>();
    for (const auto& item : inventory.ActiveBagItems()) {
        DraggableItem& draggable = *item->BagDraggable();
        if (draggable.isFrozen) {
            ++walls;
            EXPECT_FALSE(draggable.Interactable());
            EXPECT_EQ(draggable.UsedCells().front()->CellCoordinate(), (engine::Vector2{2, 4}));
            EXPECT_FALSE(draggable.UsedCells().front()->CanReceive());
            continue;
        }
        EXPECT_TRUE(draggable.WasPlaced());
        if (auto* unit = draggable.GetComponent<UnitBase>()) {
            EXPECT_NE(std::find(units.GridUnitList().begin(), units.GridUnitList().end(), unit),
                      units.GridUnitList().end());
        }
    }
    EXPECT_EQ(walls, 1);
    // The restore wrote the rebuilt board, never an empty list in between.
    EXPECT_EQ(Board(*FilePlacements()), Board(*placements));
    for (const std::string& warning : Warnings())
        EXPECT_EQ(warning.find("does not fit"), std::string::npos) << warning;

    // The resumed battle plays on: its next wave is the second, and the restored units fight it.
    ASSERT_TRUE(RunUntil([this] { return Find<LevelManager>()->IsWaveActive(); }, 120.0f));
    EXPECT_EQ(Find<WaveSpawner>()->ActiveWaveIndex(), 1);
    int fighting = 0;
    for (const auto& unit : units.GridUnitList())
        if (unit && unit->UnitType() != UnitType::source) {
            EXPECT_TRUE(unit->IsBattleReady()) << unit->sceneObject().name();
            ++fighting;
        }
    EXPECT_GT(fighting, 0);
}

TEST_F(BattleResumeTest, TheFirstLevelKeepsNoSnapshotAndTheMenuNeverAsks) {
    // Even a snapshot left in the store is not offered in the first level.
    TrackLevelProgressData left;
    left.LastPlayedWaveNumber = 1;
    Store().SaveRecord(kProgressKey, Record(left));
    PlayFirstWave(1, 1);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_FALSE(Tracker()->Restored());
    EXPECT_EQ(FileRecord()->LastPlayedWaveNumber, 1);  // untouched, never this battle's
    Shutdown();
    Boot(1);
    ASSERT_TRUE(RunUntil([this] { return TrackerBegun(); }, 60.0f));
    EXPECT_FALSE(Tracker()->Restored());
    EXPECT_EQ(Question(), nullptr);
}

TEST_F(BattleResumeTest, DecliningForgetsOnlyTheRecordAndIsNotAskedAgain) {
    PlayFirstWave(3, 1);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    Shutdown();
    const std::optional<Placements> placements = FilePlacements();

    Boot(2);
    ASSERT_TRUE(RunUntil([this] { return Question() != nullptr; }, 30.0f, false));
    ASSERT_TRUE(Question()->negativeButton->Click());
    Run(0.1f, false);
    EXPECT_FALSE(Store().HasKey(kProgressKey));
    EXPECT_EQ(FilePlacements(), placements);
    EXPECT_FALSE(Loader()->UnfinishedProgressFound());

    // The menu again: no question; the battle the play button opens starts its own snapshot.
    Loader()->LoadMenu();
    ASSERT_TRUE(RunUntil([this] { return TrackerBegun(); }, 60.0f));
    EXPECT_FALSE(Tracker()->Restored());
    EXPECT_EQ(FileRecord()->LastPlayedWaveNumber, 0);
    EXPECT_NE(Board(*FilePlacements()), Board(*placements));

    // Its snapshot has no completed wave yet: the menu does not ask for it.
    Loader()->LoadMenu();
    ASSERT_TRUE(RunUntil([this] { return !InBattle(); }, 10.0f, false));
    ASSERT_TRUE(RunUntil([this] { return TrackerBegun(); }, 60.0f));
    EXPECT_FALSE(Tracker()->Restored());
    EXPECT_FALSE(Loader()->UnfinishedProgressFound());
}

TEST_F(BattleResumeTest, AWinClearsTheSnapshotInTheWriteThatAdvancesTheProgression) {
    PlayFirstWave(4, 1);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    Loader()->SetUnfinishedProgressFound(true);
    Find<LevelManager>()->CompleteLevel();
    // Read from the file at once, as a kill right now would leave it.
    engine::SaveStore file(folder / "save.json");
    EXPECT_EQ(file.LoadInt("Progression"), 5);
    EXPECT_EQ(file.LoadRecord<Record>(kProgressKey), std::optional<Record>(Record{}));
    EXPECT_EQ(file.LoadRecord<Placements>(kPlacementsKey), std::optional<Placements>(Placements{}));
    EXPECT_FALSE(Loader()->UnfinishedProgressFound());
    Shutdown();
    Boot(1);
    ASSERT_TRUE(RunUntil([this] { return TrackerBegun(); }, 60.0f));
    EXPECT_EQ(Question(), nullptr);
}

// A snapshot that does not fit the level is refused whole: the battle starts as a new one.
TEST_F(BattleResumeTest, ADamagedSnapshotIsRefusedWhole) {
    struct Case {
        const char* name;
        std::function<void(TrackLevelProgressData&, Placements&)> damage;
    };
    const Case cases[] = {
        {"fits", [](TrackLevelProgressData&, Placements&) {}},
        {"cell outside",
         [](TrackLevelProgressData&, Placements& p) {
             p[0].PlacementCellsCoordinates[0] = {6.0f, 0.0f};
         }},
        {"cell count",
         [](TrackLevelProgressData&, Placements& p) {
             p[0].PlacementCellsCoordinates.push_back({5.0f, 5.0f});
         }},
        {"unknown item", [](TrackLevelProgressData&,
                            Placements& p) { p[0].BagItemData.name = "Nothing Of The Sort"; }},
        {"two on one cell", [](TrackLevelProgressData&, Placements& p) { p.push_back(p[0]); }},
        {"wave beyond",
         [](TrackLevelProgressData& r, Placements&) { r.LastPlayedWaveNumber = 99; }},
        {"dock item unknown",
         [](TrackLevelProgressData& r, Placements&) {
             r.ExistingDockBagItems.push_back(BagItemReference());
         }},
        {"on the wall",
         [](TrackLevelProgressData&, Placements& p) {
             p[0].PlacementCellsCoordinates[0] = {2.0f, 4.0f};
         }},
    };
    // A barracks on a free cell, after the first wave.
    TrackLevelProgressData base;
    base.LastPlayedWaveNumber = 1;
    base.AvailableSilverCoins = 77;
    base.PlayerCurrentHealth = 60;
    Placements board(1);
    board[0].BagItemData.name = "Barracks 1";
    board[0].PlacementCellsCoordinates = {{0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackLevelProgressData record = base;
        Placements placements = board;
        c.damage(record, placements);
        StartAt(4);
        Store().SaveRecord(kProgressKey, Record(record));
        Store().SaveRecord(kPlacementsKey, placements);
        log.Clear();
        Boot(1);
        ASSERT_TRUE(RunUntil([this] { return TrackerBegun(); }, 60.0f));
        const bool fits = std::string(c.name) == "fits";
        EXPECT_EQ(Tracker()->Restored(), fits);
        Run(0.5f, false);
        const std::vector<std::string> warnings = Warnings();
        const bool refused =
            std::any_of(warnings.begin(), warnings.end(), [](const std::string& w) {
                return w.find("does not fit this level") != std::string::npos;
            });
        EXPECT_EQ(refused, !fits);
        if (fits) {
            EXPECT_EQ(Find<InventoryManager>()->AvailableSilverCoins(), 77);
            EXPECT_EQ(ItemsOnCells(), 2);  // the barracks and the wall
        } else {
            // A fresh battle: its own coins, a new snapshot, only the wall on the board.
            EXPECT_EQ(Find<InventoryManager>()->AvailableSilverCoins(),
                      Find<InventoryManager>()->initialSilverCoins);
            EXPECT_EQ(FileRecord()->LastPlayedWaveNumber, 0);
            EXPECT_EQ(ItemsOnCells(), 1);
        }
        Shutdown();
    }
}

}  // namespace
