/*
 * Checks the exact, ordered description of PvPInstaller's bindings, then drives one leaderboard
 * row through two SetItem calls. The row is wired by hand to objects in a scene loaded for the
 * test. The second call passes a null sprite, an empty title and rank -1, so what is still shown
 * afterwards must come from the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/pvp/PvPLeaderboardItem.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/composition/PvPInstaller.hpp"

namespace {

TEST(PvPInstallerTest, BindsItsThreeManagersAndDeclaresItsOptionalSignal) {
    EXPECT_EQ(PvPInstaller().Bindings().Describe(),
              (std::vector<std::string>{"PvPManager: hierarchy", "PvPSpawner: hierarchy",
                                        "PvPLeaderboardManager: hierarchy",
                                        "signal PvPInstaller::EnemyPvPUnitSpawned, optional"}));
}

TEST(PvPLeaderboardItemTest, SetItemKeepsWhatItIsNotGivenAndShowsOneBackground) {
    engine::Application app;
    app.scenes().Register("Board", [](engine::Scene&) {});
    app.scenes().LoadSceneAsync("Board");
    // The scene is loaded asynchronously, so a frame has to run before activeScene() may be
    // dereferenced.
    app.Step(0.25f);
    engine::Scene& scene = *app.scenes().activeScene();
    engine::SceneObject& row = scene.CreateObject("Row");
    PvPLeaderboardItem& item = row.AddComponent<PvPLeaderboardItem>();
    item.icon = &scene.CreateObject("Icon").AddComponent<engine::Image>();
    item.titleText = &scene.CreateObject("Title").AddComponent<engine::TextLabel>();
    item.rankText = &scene.CreateObject("Rank").AddComponent<engine::TextLabel>();
    item.scoreText = &scene.CreateObject("Score").AddComponent<engine::TextLabel>();
    item.highlightedBackground = &scene.CreateObject("Highlighted");
    item.normalBackground = &scene.CreateObject("Normal");

    engine::Sprite badge{};
    item.SetItem(&badge, "Ada", 3, 120, true);
    EXPECT_EQ(item.icon->sprite, &badge);
    EXPECT_EQ(item.titleText->text, "Ada");
    EXPECT_EQ(item.rankText->text, "3");
    EXPECT_EQ(item.scoreText->text, "120");
    EXPECT_TRUE(item.highlightedBackground->active());
    EXPECT_FALSE(item.normalBackground->active());

    // Null, the empty string and -1 leave icon, title and rank alone, whereas a score of 0 is a
    // real value and replaces 120. The highlight flag has no such "not given" value: false is
    // applied, and the two backgrounds swap.
    item.SetItem(nullptr, "", -1, 0, false);
    EXPECT_EQ(item.icon->sprite, &badge);
    EXPECT_EQ(item.titleText->text, "Ada");
    EXPECT_EQ(item.Rank(), 3);
    EXPECT_EQ(item.rankText->text, "3");
    EXPECT_EQ(item.Score(), 0);
    EXPECT_EQ(item.scoreText->text, "0");
    EXPECT_FALSE(item.IsHighlighted());
    EXPECT_FALSE(item.highlightedBackground->active());
    EXPECT_TRUE(item.normalBackground->active());
}

}  // namespace
