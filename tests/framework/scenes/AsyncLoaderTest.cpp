/*
 * Steps an application through a loading scene frame by frame and records the bar, the screen and
 * the active scene after each step. Start registers the scenes, slows the time scale and asks for
 * the loading scene; the frames stepped by the test do the rest. Row turns the state into one
 * string, so a whole run is compared as a list.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/ui/Slider.hpp"
#include "framework/scenes/AsyncLoader.hpp"
#include "tests/framework/GameLoaderFixture.hpp"

namespace {

// Frames of 0.5 s at time scale 0.5: 0.25 s of scaled time each.
constexpr float kFrame = 0.5f;

class AsyncLoaderTest : public loadertest::LoaderFixture {
protected:
    // Build list: "Loading" (0), "Game" (1), "MenuOnly" (2).
    void Start(bool withBar) {
        worlds = assets.MakeWorlds({1});
        Boot();
        app->scenes().Register("Loading", [this, withBar](engine::Scene& scene) {
            engine::SceneContext::Create(scene);
            engine::SceneObject& screenObject = scene.CreateObject("Screen");
            // Hidden at first, so its state later tells whether the loader went to work: shown
            // with a bar, still hidden without one.
            screenObject.SetActive(false);
            auto& asyncLoader = scene.CreateObject("Loader").AddComponent<AsyncLoader>();
            asyncLoader.loadingScreen = screenObject;
            if (withBar) {
                bar = screenObject.CreateChild("Bar").AddComponent<engine::Slider>();
                asyncLoader.loadingBarSlider = bar;
            }
            screen = screenObject;
        });
        app->scenes().Register("Game", [](engine::Scene& scene) { scene.CreateObject("Floor"); });
        // The loader opens this scene by its index, so the order of the Register calls matters.
        app->scenes().Register("MenuOnly",
                               [](engine::Scene& scene) { scene.CreateObject("Floor"); });
        engine::Time::SetTimeScale(0.5f);
        app->scenes().LoadSceneAsync("Loading");
    }
    std::string Row() const {
        std::ostringstream row;
        // The bar reference tests false once its scene is gone, so the screen is read only while
        // the bar exists.
        if (bar)
            row << bar->value() << (screen->active() ? " on " : " off ");
        else
            row << "gone ";
        row << app->scenes().activeScene()->name();
        return row.str();
    }

    engine::Ref<engine::Slider> bar;
    engine::Ref<engine::SceneObject> screen;
};

TEST_F(AsyncLoaderTest, FillsTheBarOverItsLoadTimeThenOpensTheMenuByRegistryIndex) {
    Start(true);
    std::vector<std::string> rows;
    for (int frame = 0; frame < 11; ++frame) {
        app->Step(kFrame);
        rows.push_back(Row());
    }
    // Each frame adds 0.25 s of scaled time and 0.125 to the bar, which makes a full load 2 s
    // long: eight frames to fill it, one to ask for the scene and one more until that scene is
    // active.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "0.125 on Loading", "0.25 on Loading", "0.375 on Loading", "0.5 on Loading",
                        "0.625 on Loading", "0.75 on Loading", "0.875 on Loading", "1 on Loading",
                        "1 on Loading",  // full: the load is asked for
                        "gone MenuOnly", "gone MenuOnly"}));
    EXPECT_TRUE(log.Lines(engine::LogLevel::Warning).empty());
}

TEST_F(AsyncLoaderTest, WithoutItsBarItLogsAndStaysInTheLoadingScene) {
    Start(false);
    app->StepFrames(20);
    EXPECT_EQ(app->scenes().activeScene()->name(), "Loading");
    EXPECT_FALSE(screen->active());
    EXPECT_EQ(log.Lines(engine::LogLevel::Warning),
              (std::vector<std::string>{"Loading screen or loading bar slider is not set."}));
}

}  // namespace
