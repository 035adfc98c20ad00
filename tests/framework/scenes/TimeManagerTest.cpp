/*
 * Covers how pausing, playing, choosing a speed and loading a scene act together on the global
 * time scale. Pausing writes 0 but keeps the chosen speed, so both PlayGame and a scene load can
 * bring it back. The manager sits on the project root and therefore outlives the scene loads made
 * here.
 */
#include "framework/scenes/TimeManager.hpp"

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "tests/framework/CompositionTestSupport.hpp"

namespace {

using composition_test::FrameworkFixture;
using engine::Time;

class TimeManagerTest : public FrameworkFixture {
protected:
    void SetUp() override {
        // A scale left over from before the game starts is replaced by normal play.
        Time::SetTimeScale(0.25f);
        BootProject([&](engine::SceneObject& root) { time = &root.AddComponent<TimeManager>(); });
    }

    TimeManager* time = nullptr;
};

TEST_F(TimeManagerTest, PauseStopsTheClockAndPlayRestoresTheChosenSpeed) {
    EXPECT_EQ(Time::timeScale(), 1.0f);
    time->PauseGame();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    time->PlayGame();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    time->UpdateTimescale(2.0f);
    EXPECT_EQ(Time::timeScale(), 2.0f);
    time->PauseGame();
    time->PlayGame();
    EXPECT_EQ(Time::timeScale(), 2.0f);
}

TEST_F(TimeManagerTest, ASpeedChosenWhilePausedAppliesAtOnceAndSurvivesASceneLoad) {
    LoadScene("Battle", {});
    time->PauseGame();
    time->UpdateTimescale(2.0f);
    EXPECT_EQ(Time::timeScale(), 2.0f);
    time->PauseGame();
    LoadScene("Menu", {});
    EXPECT_EQ(Time::timeScale(), 2.0f);
    // Choosing 1 after 2 shows that the load restores the last choice and not the largest one.
    time->UpdateTimescale(1.0f);
    time->PauseGame();
    LoadScene("Battle", {});
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TimeManagerTest, ADisabledManagerNoLongerResumesOnLoad) {
    time->PauseGame();
    time->SetEnabled(false);
    LoadScene("Battle", {});
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Enabled again, the manager reacts to the next load, although the pause was made before it
    // was disabled.
    time->SetEnabled(true);
    LoadScene("Menu", {});
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
