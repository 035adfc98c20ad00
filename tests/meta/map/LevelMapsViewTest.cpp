/*
 * Tests the chapter map inside a booted play tab: where it centres, what its caption says, how the
 * reward pointer moves and when two rectangles overlap. A test boots with its worlds and progress,
 * loads the play tab, then changes the loader or the scroll and runs time forward to see the map
 * react. The loader supplies the current world and the stored progression, while the map owns the
 * card built for that world. Expected error messages are compared as a whole list through
 * Problems, so an extra message fails the test as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "tests/meta/play/PlayTestSupport.hpp"

namespace {

using play_test::kStep;

class LevelMapsViewTest : public play_test::PlayFixture {
protected:
    // The card is spawned under the same parent as the map's own but carries no world yet; the
    // caller has to give it one with SetLevelData before checking it.
    LevelInfoButton& NewCard() {
        engine::SceneObject* object =
            engine::Spawn(play_test::kChapterCard, map->parentOfInfoPanelItemCardView.Get());
        return *object->GetComponent<LevelInfoButton>();
    }
};

TEST_F(LevelMapsViewTest, TheCentringTargetIsThePaddingPlusTheWorldsShare) {
    Boot({1, 1, 1});
    LoadPlayTab();
    WorldSetting stray;
    struct Case {
        const char* name;
        std::vector<WorldSetting*> worlds;
        WorldSetting* current;
        bool found;
        float target;
    };
    // The targets fit 0.45 plus index / (count - 1), capped at 1. The second of three gives 0.45 +
    // 1/2 = 0.95, and the third 0.45 + 1 = 1.45, cut to 1. A single world would divide by zero,
    // yet it must still give the bare 0.45.
    const std::vector<Case> cases{
        {"second of three", worlds, worlds[1], true, 0.95f},
        {"third of three, clamped", worlds, worlds[2], true, 1.0f},
        {"first of three", worlds, worlds[0], true, 0.45f},
        {"a single world", {worlds[0]}, worlds[0], true, 0.45f},
        {"unknown world", worlds, &stray, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loader->worldSettings = c.worlds;
        loader->SetCurrentWorld(c.current);
        // Starts outside the 0 to 1 range, so a call that reports success without writing a target
        // fails the comparison.
        float target = -1.0f;
        EXPECT_EQ(map->CentringTarget(target), c.found);
        if (c.found) {
            EXPECT_FLOAT_EQ(target, c.target);
        }
    }
    // The last case leaves the loader pointing at stray, a local of this test. Putting a real
    // world back keeps that pointer from outliving it.
    loader->worldSettings = worlds;
    loader->SetCurrentWorld(worlds[0]);
    // One message for five cases: the unknown world reports itself and the four found ones stay
    // silent.
    EXPECT_EQ(Problems(), std::vector<std::string>{"Current Level not found in LevelSettings."});
}

// One card, for the current world, named after it; the scroll is put on it 0.2 s after the
// start on unscaled time, at once whenever the map is shown.
TEST_F(LevelMapsViewTest, TheMapHoldsTheCurrentWorldsCardAndCentresOnItAfterItsStart) {
    engine::SaveStore::Default().SaveInt(GameLoader::WorldKey, 1);
    Boot({1, 1, 1}, 1, 0, 2);
    LoadPlayTab();
    // Three worlds were booted, but the map holds a single card. The assertion stops the test here
    // because the next lines index into the list.
    ASSERT_EQ(map->Cards().size(), 1u);
    EXPECT_EQ(map->Cards()[0]->sceneObject().name(), "W1");
    EXPECT_EQ(map->Cards()[0]->GetWorldSetting(), worlds[1]);
    ASSERT_NE(map->Pages(), nullptr);
    EXPECT_EQ(map->Pages()->PageCount(), 1);
    EXPECT_FALSE(pointer->active());

    // Widened so that the position can be read; the game stands paused.
    mapScroll->content->SetSizeOnAxis(engine::RectTransform::Axis::Horizontal, 1200.0f);
    engine::Time::SetTimeScale(0.0f);
    // The two runs straddle the 0.2 s delay: at 0.125 s nothing has moved, at 0.25 s the scroll
    // stands at the second world's 0.95.
    Run(0.125f);
    EXPECT_NEAR(mapScroll->horizontalNormalizedPosition(), 0.0f, 1e-4f);
    Run(0.125f);
    EXPECT_NEAR(mapScroll->horizontalNormalizedPosition(), 0.95f, 1e-3f);

    // Moved away from the target first, so that finding 0.95 again proves that showing the map
    // centres it anew. A single step is enough this time, as the start delay does not apply.
    mapScroll->SetHorizontalNormalizedPosition(0.2f);
    map->view->Hide(true);
    Run(0.5f);
    map->view->Show(true);
    Run(kStep);
    EXPECT_NEAR(mapScroll->horizontalNormalizedPosition(), 0.95f, 1e-3f);
    // The time scale is global and would leave later tests paused. No ASSERT stands between the
    // pause and this line, so a failed check cannot skip it.
    engine::Time::SetTimeScale(1.0f);
}

// The caption names the card in view: the current chapter, or a locked one.
TEST_F(LevelMapsViewTest, TheCaptionTellsTheCurrentChapterFromALockedOne) {
    Boot({5, 5, 5}, 0, 2, 3);
    LoadPlayTab();
    mapScroll->content->SetSizeOnAxis(engine::RectTransform::Axis::Horizontal, 1200.0f);
    Run(0.25f);  // centred at 0.45: the one card is in view
    EXPECT_EQ(map->GetVisibleLevelInfoButton(), map->Cards()[0].Get());
    EXPECT_TRUE(map->buttonText->sceneObject().active());
    EXPECT_EQ(map->buttonText->text, "The Current Chapter");

    // The third level of five.
    LevelInfoButton& current = *map->Cards()[0];
    // The level index passed to Boot counts from zero: 2 is shown as stage 3, and 3 / 5 gives the
    // slider's 0.6.
    EXPECT_EQ(current.stageProgressionText->text, "Stage 3/5");
    EXPECT_FLOAT_EQ(current.stageProgressionSlider->value(), 0.6f);
    EXPECT_FALSE(current.IsLocked());
    EXPECT_FALSE(current.levelLockImage->sceneObject().active());

    // The second world at progression 3 is open, the third is locked until progression 3.
    LevelInfoButton& open = NewCard();
    open.SetLevelData(worlds[1], map->view.Get());
    EXPECT_FALSE(open.IsLocked());
    // An open card that is not the current chapter needs no caption, so the text is hidden rather
    // than changed.
    map->UpdateSelectButtonVisuals(&open);
    EXPECT_FALSE(map->buttonText->sceneObject().active());

    // The same world is used again with a lower progression: worlds[1] was open at 3 and is locked
    // at 1. The lock thus follows the progression stored when SetLevelData runs.
    loader->SaveInt(GameLoader::ProgressionKey, 1);
    LevelInfoButton& locked = NewCard();
    locked.SetLevelData(worlds[1], map->view.Get());
    EXPECT_TRUE(locked.IsLocked());
    EXPECT_EQ(locked.levelSmallImage->color, LevelInfoButton::kLockedTint);
    EXPECT_EQ(locked.mainEnemyImage->color, LevelInfoButton::kLockedTint);
    EXPECT_TRUE(locked.levelLockImage->sceneObject().active());
    EXPECT_FALSE(locked.levelButton->enabled());
    EXPECT_FALSE(locked.infoButton->sceneObject().active());
    EXPECT_EQ(locked.levelName->text, "W1");
    map->UpdateSelectButtonVisuals(&locked);
    EXPECT_TRUE(map->buttonText->sceneObject().active());
    EXPECT_EQ(map->buttonText->text, "Complete Previous Chapters to Unlock");

    // Null leaves the previous caption standing and reports one problem.
    map->UpdateSelectButtonVisuals(nullptr);
    EXPECT_EQ(map->buttonText->text, "Complete Previous Chapters to Unlock");
    EXPECT_EQ(Problems(), std::vector<std::string>{"Centered level button is null."});

    // Only an open card in view is selected.
    int selected = 0;
    current.OnLevelSelected.Add([&](LevelInfoButton*) { ++selected; });
    map->SelectVisibleLevel();
    EXPECT_EQ(selected, 1);
    current.infoButton->Click();
    EXPECT_FALSE(info->view->IsHidden());
    EXPECT_EQ(info->EnemyCards().size(), 2u);
}

// The pointer towards earlier rewards swings while shown and is back in place when hidden; a
// scroll hides it.
TEST_F(LevelMapsViewTest, ThePointerSwingsWhileShownAndAScrollHidesIt) {
    Boot({1});
    LoadPlayTab();
    // Where the map found it when it started.
    const engine::Vector3 start = pointer->transform().position();
    EXPECT_FALSE(pointer->active());
    EXPECT_FALSE(map->HasClaimableRewardInPrevious());
    map->ShowPreviousRewardHint(true);
    EXPECT_TRUE(pointer->active());
    Run(0.25f);
    EXPECT_GT(pointer->transform().position().x, start.x);
    EXPECT_GT(pointer->transform().localScale().x, 1.0f);
    // Content wider than the view gives the scroll room to move, so the new position counts as a
    // scroll.
    mapScroll->content->SetSizeOnAxis(engine::RectTransform::Axis::Horizontal, 1200.0f);
    mapScroll->SetHorizontalNormalizedPosition(0.3f);
    Run(kStep);
    EXPECT_FALSE(map->IsShowingPreviousRewardHint());
    EXPECT_FALSE(pointer->active());
    EXPECT_EQ(pointer->transform().position(), start);
    EXPECT_EQ(pointer->transform().localScale(), engine::Vector3::one());
    // A tween still running would pull the pointer away again after its place and scale were
    // restored.
    EXPECT_FALSE(engine::Tween::HasAnyOn(&pointer->transform()));
}

TEST(LevelMapsViewRects, OverlapNeedsBothAxesToCross) {
    // Lists four corners, starting at the low x and low y one and going up, across and down.
    // IsRectOverlapping gets a bare pointer, so the array must hold all four.
    const auto box = [](float x0, float y0, float x1, float y1) {
        return std::vector<engine::Vector3>{{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
    };
    const auto a = box(0, 0, 10, 10);
    struct Case {
        std::vector<engine::Vector3> b;
        bool overlaps;
    };
    // The second box shares just the edge x = 10, which does not count as overlap. The third
    // crosses in x (2 to 8) but starts at y = 12, above the top at 10. The last one encloses the
    // first completely.
    for (const Case& c : {Case{box(5, 5, 15, 15), true}, Case{box(10, 0, 20, 10), false},
                          Case{box(2, 12, 8, 20), false}, Case{box(-5, -5, 20, 20), true}})
        EXPECT_EQ(LevelMapsView::IsRectOverlapping(a.data(), c.b.data()), c.overlaps);
}

}  // namespace
