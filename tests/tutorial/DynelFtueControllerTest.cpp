/*
 * Checks which lesson DynelFtueController starts after each wave, and when. The scene holds five
 * one-step sequences, and the tests drive the controller by firing a wave count followed by the
 * opening of the board. Since no lesson ever finishes by itself, the list of running lessons grows
 * from one opening to the next. Progression 1 shows lessons; progression 2 shows none and leaves
 * the refresh button and the bin active.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/lanes/WaveSpawner.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/save/SaveStore.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "tests/tutorial/TutorialTestSupport.hpp"
#include "tutorial/DynelFtueController.hpp"
#include "tutorial/FtueSequence.hpp"
#include "tutorial/FtueStep.hpp"

namespace {

using tutorial_test::kStep;

// A lesson step that waits for ever.
class WaitingStep : public FtueStep {};

class DynelFtueControllerTest : public tutorial_test::TutorialFixture {
protected:
    // The progression is stored first, because the choice between lessons and no lessons depends
    // on it.
    void LoadAt(int progression) {
        engine::SaveStore::Default().SaveInt(std::string(GameLoader::ProgressionKey), progression);
        Load(
            [this](engine::Scene& scene) {
                scene.CreateObject("Loader").AddComponent<GameLoader>();
                scene.CreateObject("Waves").AddComponent<WaveSpawner>();
                refresh = &scene.CreateObject("Refresh");
                bin = &scene.CreateObject("Bin");
                controller = &scene.CreateObject("Tutorial").AddComponent<DynelFtueController>();
                controller->refreshButton = *refresh;
                controller->bin = *bin;
                engine::SceneObject& root = scene.CreateObject("Lessons");
                // The order ties three things together: the indices used in the assignments below,
                // the names the tests expect, and the order in which Running() reports them.
                for (const char* name : {"drop unit", "pipes", "more pipes", "merge", "lanes"}) {
                    engine::SceneObject& object = root.CreateChild(name);
                    auto& sequence = object.AddComponent<FtueSequence>();
                    sequence.ftueSteps.emplace_back(
                        object.CreateChild("Step").AddComponent<WaitingStep>());
                    // The sequences live under "Lessons" and not on the controller's object, so
                    // these pointers stay usable after a test destroys the controller.
                    lessons.push_back(&sequence);
                }
                controller->dropUnitSequence = *lessons[0];
                controller->dropPipeSequence = *lessons[1];
                controller->morePipesSequence = *lessons[2];
                controller->mergeSequence = *lessons[3];
                controller->laneSequence = *lessons[4];
            },
            [](engine::Context& c) {
                c.Bind<GameLoader>().FromHierarchy();
                c.Bind<WaveSpawner>().FromHierarchy();
                c.DeclareSignal<CombatSignals::OpenInventory>();
                c.DeclareSignal<CombatSignals::InventoryModificationCompleted>()
                    .OptionalSubscriber();
                c.DeclareSignal<CombatSignals::InGameProgressFound>();
            });
    }
    engine::SignalBus& Bus() {
        return app->scenes()
            .activeScene()
            ->FindComponent<engine::SceneContext>()
            ->context()
            .signalBus();
    }
    // Lists lessons in creation order, not in the order they started; the expected lists rely on
    // the two being the same.
    std::vector<std::string> Running() {
        std::vector<std::string> names;
        for (FtueSequence* lesson : lessons)
            if (lesson->IsRunning()) names.push_back(lesson->sceneObject().name());
        return names;
    }
    // The board opens after `completed` waves.
    void OpenBoard(int completed) {
        // The count goes first, since the opening picks the lesson by it.
        Bus().Fire(CombatSignals::InGameProgressFound{completed});
        Bus().Fire(CombatSignals::OpenInventory{});
    }

    DynelFtueController* controller = nullptr;
    engine::SceneObject* refresh = nullptr;
    engine::SceneObject* bin = nullptr;
    std::vector<FtueSequence*> lessons;
};

TEST_F(DynelFtueControllerTest, TheFirstLevelStartsTheLessonOfEachWave750MsAfterTheBoardOpens) {
    LoadAt(1);
    EXPECT_TRUE(controller->CanShowCoreFtue());
    // Real time: the wait runs while the game stands still.
    engine::Time::SetTimeScale(0.0f);
    // Stops short of 750 ms; the two further frames carry the wait past it.
    Advance(0.6875f);
    EXPECT_TRUE(Running().empty());
    EXPECT_TRUE(refresh->active());
    Advance(2 * kStep);
    // No board signal has been fired yet: the first lesson starts from loading alone, and takes
    // the refresh button and the bin away.
    EXPECT_EQ(Running(), (std::vector<std::string>{"drop unit"}));
    EXPECT_FALSE(refresh->active());
    EXPECT_FALSE(bin->active());

    struct Case {
        int completedWaves;
        const char* lesson;
    };
    // Counts 1 to 4 each add a lesson. Zero adds nothing to the "drop unit" already running, and 5
    // and 9 lie past the last lesson.
    const Case cases[] = {{0, nullptr}, {1, "pipes"}, {2, "more pipes"}, {3, "merge"},
                          {4, "lanes"}, {5, nullptr}, {9, nullptr}};
    std::vector<std::string> expected{"drop unit"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.completedWaves);
        OpenBoard(c.completedWaves);
        Advance(0.6875f);
        // Still the list from before this opening; after count 2, for example, it stays at "drop
        // unit" and "pipes" until the wait ends.
        EXPECT_EQ(Running(), expected);
        Advance(2 * kStep);
        if (c.lesson) expected.push_back(c.lesson);
        EXPECT_EQ(Running(), expected);
    }
}

TEST_F(DynelFtueControllerTest, LaterLevelsShowNoLesson) {
    LoadAt(2);
    EXPECT_FALSE(controller->CanShowCoreFtue());
    Advance(1.0f);
    // Covers every count that has a lesson at progression 1 and the ones on either side, waiting
    // longer than 750 ms each time.
    for (int completed = 0; completed <= 5; ++completed) {
        OpenBoard(completed);
        Advance(1.0f);
    }
    EXPECT_TRUE(Running().empty());
    EXPECT_TRUE(refresh->active());
    EXPECT_TRUE(bin->active());
}

TEST_F(DynelFtueControllerTest, ALessonWaitOutlivedByItsControllerStartsNothing) {
    LoadAt(1);
    // Lets the first lesson start, which is why "drop unit" is expected at the end.
    Advance(1.0f);
    OpenBoard(1);
    // Removed while the wait for "pipes" is still running; that lesson's sequence exists but must
    // stay idle.
    engine::Destroy(&controller->sceneObject());
    Advance(1.0f);
    EXPECT_EQ(Running(), (std::vector<std::string>{"drop unit"}));
}

}  // namespace
