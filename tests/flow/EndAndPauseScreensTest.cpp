#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/ItemsCombatManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flow/DMGRanking.hpp"
#include "flow/EndView.hpp"
#include "flow/ItemRankingUIDetails.hpp"
#include "flow/PauseMenuView.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/ItemRarity.hpp"
#include "framework/views/UIView.hpp"
#include "tests/flow/LevelRunFixture.hpp"

namespace {

using levelrun::LevelRunFixture;

class EndAndPauseScreensTest : public LevelRunFixture {
protected:
    void Dress(BagItemTypeData& type, const std::string& name, const engine::Sprite& icon) {
        type.name = name;
        type.itemRarity = &rare;
        type.evolutionData = {{1, nullptr, &icon, nullptr}};
    }
    void SetUp() override {
        LevelSetting* played = &assets.Level("W0L0", 1);
        assets.World("W0", {played});
        played->defaultRewards = {{gold, 8}};
        rare.frameSprite = &frame;
        Dress(bowType, "Bow", bowIcon);
        Dress(axeType, "Axe", axeIcon);
        Dress(wandType, "Wand", bowIcon);
        buildBattle = [this](engine::Scene& scene) {
            engine::SceneObject& canvas = viewtest::AddRootCanvas(scene);
            for (bool win : {true, false}) {
                UIView& panel = viewtest::AddPanel(canvas, win ? "Win" : "Loss");
                panel.hideAtStart = true;
                EndView& end = panel.sceneObject().AddComponent<EndView>();
                end.isWinView = win;
                end.view = &panel;
                end.completeButton = &viewtest::AddButton(panel.sceneObject(), "Complete");
                UIView& hint = viewtest::AddPanel(canvas, win ? "WinHint" : "LossHint");
                hint.hideAtStart = true;
                end.hintView = &hint;
                (win ? winView : lossView) = &end;
                engine::SceneObject& rankingObject = panel.sceneObject().CreateChild("Ranking");
                DMGRanking& ranking = rankingObject.AddComponent<DMGRanking>();
                ranking.itemRankingUICardDetailsPrefab = &rowTemplate;
                ranking.parentContainer = &rankingObject.transform();
                (win ? winRanking : lossRanking) = &ranking;
            }
            itemsCombat = &scene.CreateObject("ItemsCombat").AddComponent<ItemsCombatManager>();
            UIView& pausePanel = viewtest::AddPanel(canvas, "Pause");
            pausePanel.hideAtStart = true;
            pause = &pausePanel.sceneObject().AddComponent<PauseMenuView>();
            pause->view = &pausePanel;
            pause->homeButton = home = &viewtest::AddButton(pausePanel.sceneObject(), "Home");
            pause->returnToGame = resume = &viewtest::AddButton(pausePanel.sceneObject(), "Resume");
        };
    }
    // The rows as "name total" in the panel's order, with their image and frame checked.
    std::vector<std::string> Rows(const DMGRanking& ranking) const {
        std::vector<std::string> rows;
        for (const auto& row : ranking.Rows()) {
            if (!row) continue;
            const BagItemTypeData* type = row->ItemType();
            EXPECT_EQ(row->itemImage->sprite, type == &axeType ? &axeIcon : &bowIcon);
            EXPECT_EQ(row->itemFrameImage->sprite, &frame);
            rows.push_back(row->itemName->text + " " + row->itemTotalDamage->text);
        }
        return rows;
    }

    EndView* winView = nullptr;
    EndView* lossView = nullptr;
    DMGRanking* winRanking = nullptr;
    DMGRanking* lossRanking = nullptr;
    ItemsCombatManager* itemsCombat = nullptr;
    engine::Sprite frame{"Frame"};
    engine::Sprite bowIcon{"BowIcon"};
    engine::Sprite axeIcon{"AxeIcon"};
    ItemRarity rare;
    BagItemTypeData bowType;
    BagItemTypeData axeType;
    BagItemTypeData wandType;
    engine::ObjectTemplate rowTemplate{
        "Row", [](engine::SceneObject& root) {
            auto& row = root.AddComponent<ItemRankingUIDetails>();
            row.itemImage = &root.CreateChild("Icon").AddComponent<engine::Image>();
            row.itemFrameImage = &root.CreateChild("Frame").AddComponent<engine::Image>();
            row.itemName = &root.CreateChild("Name").AddComponent<engine::TextLabel>();
            row.itemTotalDamage = &root.CreateChild("Total").AddComponent<engine::TextLabel>();
        }};
    PauseMenuView* pause = nullptr;
    engine::Button* home = nullptr;
    engine::Button* resume = nullptr;
};

TEST_F(EndAndPauseScreensTest, AWinShowsOnlyTheWinScreenWithTheFullRewards) {
    StartBattle();
    level->CompleteLevel();
    Run(2.0f);
    EXPECT_FALSE(winView->view->IsHidden());
    EXPECT_TRUE(lossView->view->IsHidden());
    ASSERT_EQ(winView->Rewards().size(), 1u);
    EXPECT_EQ(winView->Rewards()[0].amount, 8);
    ASSERT_TRUE(winView->completeButton->Click());
    EXPECT_EQ(notes.back(), "end combat");
}

TEST_F(EndAndPauseScreensTest, TheFailHintShowsOnTheFirstLossOnly) {
    StartBattle();
    level->FailLevel();
    Run(2.0f);
    EXPECT_FALSE(lossView->view->IsHidden());
    EXPECT_TRUE(winView->view->IsHidden());
    EXPECT_FALSE(lossView->hintView->IsHidden());
    EXPECT_EQ(engine::SaveStore::Default().LoadInt("FailHintShowedKey", 0), 1);
    ASSERT_EQ(lossView->Rewards().size(), 1u);
    EXPECT_EQ(lossView->Rewards()[0].amount, 8);

    StartBattle();
    level->FailLevel();
    Run(2.0f);
    EXPECT_TRUE(lossView->hintView->IsHidden());
}

TEST_F(EndAndPauseScreensTest, ThePauseMenuStopsTimeAndLeavesOnlyAfterTheConfirmation) {
    StartBattle();
    SceneBus().Fire(CombatSignals::PauseMenuOpened{});
    Run(0.5f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(pause->view->IsHidden());

    ASSERT_TRUE(home->Click());
    Run(0.5f);
    EXPECT_TRUE(pause->view->IsHidden());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Declining reopens the menu with time still stopped.
    ASSERT_TRUE(no->Click());
    Run(0.5f);
    EXPECT_FALSE(pause->view->IsHidden());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    ASSERT_TRUE(resume->Click());
    Run(0.5f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(pause->view->IsHidden());

    SceneBus().Fire(CombatSignals::PauseMenuOpened{});
    ASSERT_TRUE(home->Click());
    Run(0.5f);
    std::vector<std::string> loaded;
    app->scenes().OnSceneLoaded.Add(
        [&loaded](std::string_view name) { loaded.emplace_back(name); });
    ASSERT_TRUE(yes->Click());
    EXPECT_EQ(notes.back(), "end combat");
    Run(3.0f);
    // The menu opens; at progression 1 it sends the player straight back into the battle.
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(loaded.front(), "MenuOnly");
}

TEST_F(EndAndPauseScreensTest, TheMenuSendsANewPlayerStraightIntoTheFirstBattle) {
    Boot();
    Load("MenuOnly");
    Run(3.0f);
    EXPECT_EQ(app->scenes().activeScene()->name(), "Game");
}

TEST_F(EndAndPauseScreensTest,
       TheEndScreensRankTheItemsByTheDamageTheyDealtAndKeepTheTotalsCurrent) {
    StartBattle();
    itemsCombat->AddItemDamage(&bowType, 12.25f);
    itemsCombat->AddItemDamage(&axeType, 30.0f);
    itemsCombat->AddItemDamage(&wandType, 0.0f);  // dealt nothing: no row
    itemsCombat->AddItemDamage(&bowType, 0.5f);
    EXPECT_TRUE(winRanking->Rows().empty());  // filled when the level ends

    level->CompleteLevel();
    Run(2.0f);
    EXPECT_EQ(Rows(*winRanking), (std::vector<std::string>{"Axe 30", "Bow 13"}));
    EXPECT_EQ(Rows(*lossRanking), (std::vector<std::string>{"Axe 30", "Bow 13"}));

    // While open, the rows follow their totals; the order stays as it was shown.
    itemsCombat->AddItemDamage(&bowType, 20.0f);
    EXPECT_EQ(Rows(*winRanking), (std::vector<std::string>{"Axe 30", "Bow 33"}));
    // Reopened: ranked anew, and the old rows are gone.
    winRanking->sceneObject().SetActive(false);
    winRanking->sceneObject().SetActive(true);
    EXPECT_EQ(Rows(*winRanking), (std::vector<std::string>{"Bow 33", "Axe 30"}));
    app->Step(levelrun::kStep);
    EXPECT_EQ(winRanking->transform().childCount(), 2);
}

}  // namespace
