#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/RunReport.hpp"
#include "engine/core/Application.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/GameSignals.hpp"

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

}  // namespace
