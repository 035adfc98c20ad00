#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "app/RunReport.hpp"
#include "content/GameScenes.hpp"
#include "engine/core/Application.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/signals/GameSignals.hpp"
#include "tests/board/InventoryTestSupport.hpp"

namespace {

class RunReportTest : public ::testing::Test {
protected:
    RunReportTest() {
        bus.DeclareSignal<GameSignals::LevelStartedSignal>();
        bus.DeclareSignal<GameSignals::LevelCompletedSignal>();
        bus.DeclareSignal<GameSignals::LevelFailedSignal>();
    }

    // Two levels outside any battle scene: one won, one lost.
    std::string Play(Options::Verbosity verbosity) {
        std::ostringstream out;
        RunReport report(out, verbosity);
        report.Attach(app, bus);
        bus.Fire(GameSignals::LevelStartedSignal{1});
        bus.Fire(GameSignals::LevelCompletedSignal{1});
        bus.Fire(GameSignals::LevelStartedSignal{2});
        bus.Fire(GameSignals::LevelFailedSignal{2});
        EXPECT_EQ(report.levelsPlayed(), 2);
        EXPECT_EQ(report.levelsWon(), 1);
        EXPECT_EQ(report.levelsLost(), 1);
        EXPECT_EQ(report.results(), (std::vector<std::string>{"won", "lost"}));
        EXPECT_FALSE(report.endScreenShown());  // no end screen in this scene
        report.PrintSummary("/saves/save.json", 120.0, 0.5);
        return out.str();
    }

    engine::Application app;
    engine::SignalBus bus;
};

TEST_F(RunReportTest, LevelsAreCountedAndTheAccountFollowsTheVerbosity) {
    EXPECT_EQ(Play(Options::Verbosity::Normal),
              "Level 1 started\n"
              "Level 1: won\n"
              "Level 2 started\n"
              "Level 2: lost\n"
              "Played 2 levels: 1 won, 1 lost.\n"
              "Saved to /saves/save.json\n"
              "Simulated 120.0 s of game time in 0.5 s (240.0x real time).\n");
    EXPECT_EQ(Play(Options::Verbosity::Quiet),
              "Level 1: won\n"
              "Level 2: lost\n"
              "Played 2 levels: 1 won, 1 lost.\n");
}

// A wave's board played by hand on the battle scene, the account listening as the host's does.
class RunReportBoardTest : public inventory_test::InventoryFixture {
protected:
    void LoadBoard(bool selling) {
        const ShapeData* one = assets.Shape(1, 1);
        archer = &assets.Type("Archer", 3, one);
        mage = &assets.Type("Mage", 3, one);
        std::vector<const BagItemData*> all;
        for (const BagItemData& item : assets.items) all.push_back(&item);
        Load([&, selling, all](InventoryManager& m) {
            m.bagItemDatabase = all;
            m.unitSellingEnabled = selling;
            m.unitSellCell = sellCell;
        });
        sellCell->transform().SetPosition({5.0f, 0.0f, 0.0f});
        sellCell->sceneObject().CreateChild("Collider").AddComponent<engine::BoxCollider>();
        project.DeclareSignal<GameSignals::LevelStartedSignal>();
        project.DeclareSignal<GameSignals::LevelCompletedSignal>();
        project.DeclareSignal<GameSignals::LevelFailedSignal>();
        report.Attach(*app, project);
        // The fixture's scene stands in for the game's battle scene.
        app->scenes().OnSceneLoaded.Raise(scene_names::Battle);
        Bus().Fire(CombatSignals::OpenInventory{});
        Frame();
        inventory->SetAvailableSilverCoins(1000);
    }
    void Frame() {
        app->Step(inventory_test::kStep);
        report.AfterFrame();
    }
    // Fresh dock offers of that item, in place of the dock's unbought ones.
    std::vector<DraggableItem*> Offers(const BagItemData* data, int count) {
        std::vector<DraggableItem*> before;
        for (const auto& item : inventory->DockItems()) before.push_back(item.Get());
        inventory->GenerateItems(std::vector<const BagItemData*>(count, data));
        Frame();
        Frame();
        std::vector<DraggableItem*> fresh;
        for (const auto& item : inventory->DockItems())
            if (item && item->ItemData() == data &&
                std::find(before.begin(), before.end(), item.Get()) == before.end())
                fresh.push_back(item.Get());
        EXPECT_EQ(fresh.size(), static_cast<std::size_t>(count));
        return fresh;
    }
    DraggableItem& Offer(const BagItemData* data) { return *Offers(data, 1).front(); }
    // Picks the item up and lets go of it with its first square just in front of `target`.
    void DropAt(DraggableItem& item, engine::Vector3 target) {
        item.DragStart();
        const engine::Vector3 first = item.Shape()->ActiveShapeSquares()[0]->transform().position();
        item.transform().SetPosition(item.transform().position() - first + target +
                                     engine::Vector3{0.0f, 0.0f, -1.0f});
        item.DragEnd();
        Frame();
        // Past an item's return to the dock, so it can be picked up again.
        app->Advance(0.3f);
    }
    void DropOn(DraggableItem& item, int x, int y) {
        DropAt(item, Cell(x, y)->transform().position());
    }
    DraggableItem* At(int x, int y) {
        const ShapeSquare* square = Cell(x, y)->OccupyingShape();
        return square ? square->DraggableItem() : nullptr;
    }
    std::string WaveLine() {
        const std::size_t from = out.str().size();
        Bus().Fire(CombatSignals::WaveCompleted{1, nullptr, false, nullptr, 100.0f});
        return out.str().substr(from);
    }
    std::string Expected(int bought, int placed, int merged) {
        return "  wave 1: enemies 0 spawned, 0 defeated; coins " +
               std::to_string(inventory->AvailableSilverCoins()) + "; items bought " +
               std::to_string(bought) + ", placed " + std::to_string(placed) + ", merged " +
               std::to_string(merged) + "\n";
    }

    std::ostringstream out;
    engine::SignalBus project;
    RunReport report{out, Options::Verbosity::Normal};
    BagItemTypeData* archer = nullptr;
    BagItemTypeData* mage = nullptr;
};

TEST_F(RunReportBoardTest, BoughtPlacedAndMergedCountThePlayersBuysDropsAndMerges) {
    LoadBoard(false);
    const BagItemData* archer1 = assets.Item(*archer, 1);
    const BagItemData* mage1 = assets.Item(*mage, 1);
    DropOn(Offer(archer1), 0, 0);  // bought and placed
    DraggableItem& mover = Offer(mage1);
    DropOn(mover, 1, 0);           // bought and placed
    DropOn(mover, 2, 2);           // moved
    DropOn(Offer(archer1), 0, 0);  // bought, merged into the board's archer
    ASSERT_NE(At(0, 0), nullptr);
    EXPECT_EQ(At(0, 0)->ItemData(), assets.Item(*archer, 2));
    DropAt(*At(0, 0), {20.0f, 20.0f, 0.0f});  // off the board: back to its cells
    EXPECT_EQ(At(0, 0)->ItemData(), assets.Item(*archer, 2));

    DraggableItem& dear = Offer(assets.Item(*mage, 3));
    inventory->SetAvailableSilverCoins(5);
    DropOn(dear, 1, 1);  // too dear: back to the dock
    EXPECT_EQ(At(1, 1), nullptr);
    inventory->SetAvailableSilverCoins(1000);

    const std::vector<DraggableItem*> pair = Offers(mage1, 2);
    pair[0]->transform().SetPosition(dock->position() + engine::Vector3{-2.0f, 0.0f, 0.0f});
    // Looking straight at the dock, so the rays towards the view hit what lies beneath.
    engine::Camera::main()->transform().SetPosition(pair[1]->transform().position() +
                                                    engine::Vector3{0.0f, 0.0f, -10.0f});
    DropAt(*pair[0], pair[1]->transform().position());
    DraggableItem* mage2 = DockItem(assets.Item(*mage, 2));  // merged on the dock, not bought
    ASSERT_NE(mage2, nullptr);
    DropOn(*mage2, 1, 1);  // bought and placed
    DropOn(mover, 1, 1);   // moved, pushing the dock merge's mage back to the dock
    EXPECT_EQ(At(1, 1), &mover);
    ASSERT_FALSE(mage2->IsPlaced());
    DropOn(*mage2, 0, 2);  // placed again, bought already

    DropOn(Offer(archer1), 2, 0);  // bought and placed
    DropOn(Offer(archer1), 2, 1);  // bought and placed
    DropOn(*At(2, 1), 2, 0);       // merged on the board
    EXPECT_EQ(At(2, 0)->ItemData(), assets.Item(*archer, 2));

    // Placed by the board itself, as a level's fixed pieces are.
    DraggableItem& fixed = Offer(mage1);
    fixed.PlaceItem(GridCellList{engine::Ref<GridCell>(Cell(1, 2))});
    Frame();
    EXPECT_EQ(At(1, 2), &fixed);

    EXPECT_EQ(WaveLine(), Expected(6, 8, 3));
    EXPECT_EQ(WaveLine(), Expected(0, 0, 0));
}

TEST_F(RunReportBoardTest, ASwapPlacesOnlyTheDroppedItemAndSellingCountsNothing) {
    LoadBoard(true);
    // A new offer clears the dock, so each is dropped before the next.
    DraggableItem& archer1 = Offer(assets.Item(*archer, 1));
    DropOn(archer1, 0, 0);
    DraggableItem& mage1 = Offer(assets.Item(*mage, 1));
    DropOn(mage1, 1, 0);
    DropOn(archer1, 1, 0);  // swaps with the mage
    EXPECT_EQ(At(0, 0), &mage1);
    EXPECT_EQ(At(1, 0), &archer1);
    DropAt(mage1, sellCell->transform().position());                         // sold
    DropAt(Offer(assets.Item(*mage, 1)), sellCell->transform().position());  // not bought: back
    EXPECT_EQ(At(0, 0), nullptr);
    EXPECT_EQ(WaveLine(), Expected(2, 3, 0));
}

// Each fall of the base says how its offer was answered, before the wave's line.
TEST_F(RunReportBoardTest, EachOfferedFallSaysHowItWasAnswered) {
    LoadBoard(false);
    WaveLine();
    std::size_t from = out.str().size();
    Bus().Fire(CombatSignals::OfferRevive{});
    EXPECT_EQ(out.str().substr(from), "");
    Bus().Fire(CombatSignals::ActivateReviveStarted{});
    EXPECT_EQ(out.str().substr(from), "  base fell in wave 2: free revive taken\n");

    from = out.str().size();
    Bus().Fire(CombatSignals::OfferRevive{});
    project.Fire(GameSignals::LevelFailedSignal{1});
    const std::string failed = out.str().substr(from);
    EXPECT_EQ(
        failed.rfind("  base fell in wave 2: no video, time's up\n  wave 2 (unfinished): ", 0), 0u)
        << failed;
    EXPECT_EQ(failed.find("base fell", 3), std::string::npos) << failed;
}

}  // namespace
