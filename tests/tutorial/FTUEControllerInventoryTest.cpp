/*
 * Drives the board's hand lessons through the scene's signal bus and checks checkpoint flags, hand
 * sprites and button visibility. Start builds the scene, points the lessons component at the
 * fixture's own checkpoints, buttons and images, and counts FirstTimeLevelStarted signals. The
 * tests then fire signals in the order of play: LevelStarted presents the drag goal, DragStarted
 * completes it, DragEnded presents the refresh goal, and RefreshInventory presents the merge goal.
 * The scene holds plain pointers to fixture members, so it has to be torn down before them.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/InventorySignals.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "tests/tutorial/TutorialTestSupport.hpp"
#include "tutorial/Checkpoint.hpp"
#include "tutorial/CheckpointController.hpp"
#include "tutorial/FTUEControllerInventory.hpp"

namespace {

using tutorial_test::kStep;

// The board's hand lessons on a scene of their own: the refresh and fight buttons, the hand
// route from (100, 200) to (300, 400), and the four lessons on the scene's controller.
class FTUEControllerInventoryTest : public tutorial_test::TutorialFixture {
protected:
    FTUEControllerInventoryTest() {
        drag.name = "Drag";
        refresh.name = "Refresh";
        merge.name = "Merge";
        fight.name = "Fight";
        // Set before the scene loads, so the CheckpointController never meets these goals with
        // automatic presentation on, and a presented flag in a test comes from the lesson under
        // test.
        for (Checkpoint* goal : {&drag, &refresh, &merge, &fight})
            goal->presentAutomatically = false;
    }
    // The checkpoints and sprites are members of this class and are destroyed before the base's
    // app. Dropping the app here ends the scene while the addresses it holds are still valid.
    ~FTUEControllerInventoryTest() override { app.reset(); }

    // With dragDone the flags are set after Load has returned, so a controller that read the drag
    // goal while loading would miss them; the goal has to be read when LevelStarted arrives.
    void Start(bool dragDone = false) {
        Load(
            [this](engine::Scene& scene) {
                refreshButton = &ScreenButton(scene, "Refresh", {0, -800}, {200, 100});
                fightButton = &ScreenButton(scene, "Fight", {300, -800}, {200, 100});
                engine::SceneObject& lessons = scene.CreateObject("Lessons");
                auto& checkpoints = lessons.AddComponent<CheckpointController>();
                checkpoints.checkpoints = {&drag, &refresh, &merge, &fight};
                lessons_ = &lessons.AddComponent<FTUEControllerInventory>();
                engine::SceneObject& from = scene.CreateObject("From");
                from.transform().SetPosition({100.0f, 200.0f, 0.0f});
                engine::SceneObject& to = scene.CreateObject("To");
                to.transform().SetPosition({300.0f, 400.0f, 0.0f});
                // The lesson takes its route from these two transforms, and the test later
                // compares the hand's anchored position with the same numbers.
                lessons_->from = from.transform();
                lessons_->to = to.transform();
                handRect = &Rect(*screen, "Hand", {}, {40, 40});
                lessons_->handImage = handRect->sceneObject().AddComponent<engine::Image>();
                // Both hands start hidden, so a visible hand in a test means that a lesson has
                // shown it.
                handRect->sceneObject().SetActive(false);
                hand2 = &Rect(*screen, "Hand2", {}, {40, 40})
                             .sceneObject()
                             .AddComponent<engine::Image>();
                hand2->sceneObject().SetActive(false);
                lessons_->handImage2 = hand2;
                lessons_->tapUp = &up;
                lessons_->tapDown = &down;
                lessons_->focusedMaskView = mask;
                lessons_->refreshButton = refreshButton;
                lessons_->fightButton = fightButton;
                lessons_->dragAndDropCheckpoint = &drag;
                lessons_->firstItemPlacedInGridCheckpoint = &refresh;
                lessons_->dropToMergeItemCheckpoint = &merge;
                lessons_->showFightButtonCheckPoint = &fight;
            },
            [](engine::Context& c) { c.DeclareSignal<CombatSignals::LevelStarted>(); });
        // Connected after Load because Bus() needs an active scene with a SceneContext.
        firstTimeConnection = Bus().Connect<InventorySignals::FirstTimeLevelStarted>(
            [this](const InventorySignals::FirstTimeLevelStarted&) { ++firstTime; });
        // As the saver restores it before the level starts.
        if (dragDone) drag.presented = drag.completed = true;
    }

    // Nothing is checked for null on the way to the bus, so call it only after Start has loaded
    // the scene.
    engine::SignalBus& Bus() {
        return app->scenes()
            .activeScene()
            ->FindComponent<engine::SceneContext>()
            ->context()
            .signalBus();
    }

    // Start puts the image on handRect's own object; before Start handRect is null and this must
    // not be called.
    engine::Image& HandImage() { return *handRect->sceneObject().GetComponent<engine::Image>(); }
    // Reads the state in the hierarchy, so a hand under an inactive parent counts as hidden too.
    bool Shows(engine::Image& image) { return image.sceneObject().activeInHierarchy(); }

    Checkpoint drag, refresh, merge, fight;
    engine::Sprite up, down;
    engine::Button* refreshButton = nullptr;
    engine::Button* fightButton = nullptr;
    engine::Image* hand2 = nullptr;
    FTUEControllerInventory* lessons_ = nullptr;
    engine::RectTransform* handRect = nullptr;
    int firstTime = 0;
    engine::ScopedConnection firstTimeConnection;
};

TEST_F(FTUEControllerInventoryTest, TheBoardLessonsRunDragRefreshMergeOnFreshGoals) {
    Start();
    Bus().Fire(CombatSignals::LevelStarted{});
    EXPECT_EQ(firstTime, 1);
    EXPECT_TRUE(drag.presented);
    // Both buttons are put away while the drag lesson runs; the refresh button comes back with its
    // own lesson.
    EXPECT_FALSE(refreshButton->sceneObject().active());
    EXPECT_FALSE(fightButton->sceneObject().active());

    // The loop: 0.5 s to the start with the raised hand, then 1.25 s pressed to the end.
    engine::Image& image = HandImage();
    EXPECT_TRUE(Shows(image));
    EXPECT_EQ(image.sprite, &up);
    // Stops one frame short of the 0.5 s approach, where the hand is still raised. The next frame
    // crosses the boundary, and the sprite changes just as the hand stands on the start of its
    // route.
    Advance(0.5f - kStep);
    EXPECT_EQ(image.sprite, &up);
    Advance(kStep);
    EXPECT_EQ(image.sprite, &down);
    EXPECT_EQ(handRect->anchoredPosition(), (engine::Vector2{100.0f, 200.0f}));
    Advance(1.25f);
    EXPECT_EQ(image.sprite, &up);
    EXPECT_EQ(handRect->anchoredPosition(), (engine::Vector2{300.0f, 400.0f}));
    // A pass takes 0.5 + 1.25 = 1.75 s, so this is 2.25 s in all: the second approach has ended
    // and the hand is pressed again.
    Advance(0.5f);
    EXPECT_EQ(image.sprite, &down);  // the next pass

    Bus().Fire(InventorySignals::DragStarted{});
    EXPECT_TRUE(drag.completed);
    EXPECT_FALSE(Shows(image));
    // Longer than a whole pass of 1.75 s, so a loop that was still running would have shown the
    // hand again by now.
    Advance(2.0f);
    EXPECT_FALSE(Shows(image));  // no new pass

    // The refresh lesson uses the second image, already pressed and without a route, and gives the
    // refresh button back so that it can be clicked.
    Bus().Fire(InventorySignals::DragEnded{});
    EXPECT_TRUE(refresh.presented);
    EXPECT_TRUE(Shows(*hand2));
    EXPECT_EQ(hand2->sprite, &down);
    EXPECT_TRUE(refreshButton->sceneObject().active());
    refreshButton->Click();
    EXPECT_TRUE(refresh.completed);
    EXPECT_FALSE(Shows(*hand2));

    // The click alone finished the refresh goal; the merge goal is expected only after the
    // inventory reports its refresh.
    Bus().Fire(InventorySignals::RefreshInventory{});
    EXPECT_TRUE(merge.presented);
    Bus().Fire(InventorySignals::ItemMerged{});
    EXPECT_TRUE(merge.completed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Item Merged and checkpoint merge completed"));

    // A later drag end shows nothing once the refresh lesson is done.
    Bus().Fire(InventorySignals::DragEnded{});
    EXPECT_FALSE(Shows(*hand2));
}

// With the drag goal restored as completed, LevelStarted raises no first-time signal, hides
// neither button and shows no hand.
TEST_F(FTUEControllerInventoryTest, NothingFiresOnceTheDragLessonIsDone) {
    Start(true);
    Bus().Fire(CombatSignals::LevelStarted{});
    EXPECT_EQ(firstTime, 0);
    EXPECT_TRUE(refreshButton->sceneObject().active());
    EXPECT_TRUE(fightButton->sceneObject().active());
    EXPECT_FALSE(Shows(HandImage()));
}

}  // namespace
