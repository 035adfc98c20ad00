/*
 * Runs the game loader's scene changes frame by frame against a growing mask and its cover. A
 * change puts the cover up, grows the mask from 1 to 5, asks for the scene, waits, then shrinks
 * the mask and takes the cover down. Row condenses that state into one string, so a list of rows
 * fixes both the values and the frame in which they occur. Start has to run first, since it boots
 * the application the other helpers use.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/scenes/TransitionView.hpp"
#include "tests/framework/GameLoaderFixture.hpp"

namespace {

// Frames of 0.5 s of host time at time scale 0.5: the scale tweens (scaled time) advance
// 0.25 s a frame, the reopening delay (unscaled) 0.5 s.
constexpr float kFrame = 0.5f;

class SceneChangeTest : public loadertest::LoaderFixture {
protected:
    // The time scale is set last, so the boot and the first load run before the slowdown. The
    // transition can be left out to test the loader without one.
    void Start(bool withTransition = true) {
        worlds = assets.MakeWorlds({1});
        Boot({}, withTransition);
        for (const char* name : {"MenuOnly", "Game", "Other"})
            app->scenes().Register(name, [](engine::Scene& scene) { scene.CreateObject("Floor"); });
        app->scenes().LoadSceneAsync("MenuOnly");
        app->Step(kFrame);
        engine::Time::SetTimeScale(0.5f);
    }
    // The mask's scale, whether the cover is up, and the active scene.
    std::string Row() const {
        std::ostringstream row;
        row << maskObject->transform().localScale().x << (coverObject->active() ? " on " : " off ")
            << app->scenes().activeScene()->name();
        return row.str();
    }
    std::vector<std::string> Frames(int count) {
        std::vector<std::string> rows;
        for (int i = 0; i < count; ++i) {
            app->Step(kFrame);
            rows.push_back(Row());
        }
        return rows;
    }
};

TEST_F(SceneChangeTest, TheSceneLoadsBehindTheClosedCoverWhichOpensASecondAfterTheLoad) {
    Start();
    EXPECT_EQ(Row(), "1 off MenuOnly");
    loader->LoadGame();
    EXPECT_EQ(Row(), "1 on MenuOnly");
    // The closing covers 4 units in four frames of 0.25 s along a slowing curve: after a quarter
    // of the time 1 + 4 * (1 - 0.75 * 0.75) = 2.75, then 4, 4.75 and 5. The opening runs the same
    // curve down from 5, so its first frame shows 5 - 1.75 = 3.25.
    EXPECT_EQ(Frames(11),
              (std::vector<std::string>{"2.75 on MenuOnly", "4 on MenuOnly", "4.75 on MenuOnly",
                                        "5 on MenuOnly",  // closed: the load is asked for
                                        "5 on Game",  // loaded: one second of unscaled time to wait
                                        "5 on Game",  // the wait is over: the opening starts
                                        "3.25 on Game", "2 on Game", "1.25 on Game", "1 off Game",
                                        "1 off Game"}));
    EXPECT_TRUE(log.Lines(engine::LogLevel::Warning).empty());
}

TEST_F(SceneChangeTest, AChangeOfSceneDuringTheWaitBeforeOpeningCancelsTheOpening) {
    Start();
    loader->LoadGame();
    Frames(5);
    EXPECT_EQ(Row(), "5 on Game");  // loaded, the opening waits
    loader->LoadMenu();
    // The second change starts from scale 1 again instead of the 5 reached before. The frames that
    // follow would show the mask shrinking early if the old opening were still due.
    EXPECT_EQ(Row(), "1 on Game");
    EXPECT_EQ(Frames(10),
              (std::vector<std::string>{"2.75 on Game", "4 on Game", "4.75 on Game", "5 on Game",
                                        "5 on MenuOnly", "5 on MenuOnly", "3.25 on MenuOnly",
                                        "2 on MenuOnly", "1.25 on MenuOnly", "1 off MenuOnly"}));
}

TEST_F(SceneChangeTest, LoadSceneWaitsForItsOwnSceneOnlyAndStopsListeningThen) {
    Start();
    engine::SceneManager& scenes = app->scenes();
    const int listenersBefore = scenes.OnSceneLoaded.Count();
    int calls = 0;
    loader->LoadScene("Game", [&] { ++calls; });
    // The callback is tied to the scene name: Other finishes first and leaves calls at 0, the next
    // load of Game raises it to 1, and a further one finds the listener gone.
    scenes.LoadSceneAsync("Other");  // replaces the pending load
    app->Step(kFrame);
    EXPECT_EQ(scenes.activeScene()->name(), "Other");
    EXPECT_EQ(calls, 0);
    scenes.LoadSceneAsync("Game");
    app->Step(kFrame);
    EXPECT_EQ(calls, 1);
    scenes.LoadSceneAsync("Game");
    app->Step(kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scenes.OnSceneLoaded.Count(), listenersBefore);
}

TEST_F(SceneChangeTest, WithoutATransitionViewNothingLoads) {
    Start(false);
    loader->LoadGame();
    app->StepFrames(3);
    EXPECT_EQ(app->scenes().activeScene()->name(), "MenuOnly");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "GameLoader: no transition view to load 'Game' behind."));
}

}  // namespace
