#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "flow/EndView.hpp"
#include "flow/PauseMenuView.hpp"
#include "framework/views/UIView.hpp"
#include "tests/flow/LevelRunFixture.hpp"

namespace {

using levelrun::LevelRunFixture;

class EndAndPauseScreensTest : public LevelRunFixture {
protected:
    void SetUp() override {
        LevelSetting* played = &assets.Level("W0L0", 1);
        assets.World("W0", {played});
        played->defaultRewards = {{gold, 8}};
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
            }
            UIView& pausePanel = viewtest::AddPanel(canvas, "Pause");
            pausePanel.hideAtStart = true;
            pause = &pausePanel.sceneObject().AddComponent<PauseMenuView>();
            pause->view = &pausePanel;
            pause->homeButton = home = &viewtest::AddButton(pausePanel.sceneObject(), "Home");
            pause->returnToGame = resume = &viewtest::AddButton(pausePanel.sceneObject(), "Resume");
        };
    }
    EndView* winView = nullptr;
    EndView* lossView = nullptr;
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

}  // namespace
