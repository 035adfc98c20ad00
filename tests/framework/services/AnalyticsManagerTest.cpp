/*
 * Follows level signals through the signal bus into the analytics manager and reads back the
 * events and log lines that result. The useAnalytics setting decides at boot whether the manager
 * subscribes, and Dispose ends the subscriptions. Calls made directly on the manager produce the
 * same kinds of events but can also carry a score.
 */
#include "framework/services/AnalyticsManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analytics/Analytics.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/signals/GameSignals.hpp"
#include "tests/framework/CompositionTestSupport.hpp"

namespace {

using composition_test::FrameworkFixture;
using engine::AnalyticsEvent;
using engine::LogLevel;

class AnalyticsManagerTest : public FrameworkFixture {
protected:
    // The setting has to be in place before BootProject, as the subscriptions already exist or are
    // absent when it returns. The project pointer is null until then, so analytics() can be used
    // only after Boot.
    engine::SignalBus& Boot(bool useAnalytics) {
        settings.moduleSettings.useAnalytics = useAnalytics;
        project = &BootProject().context();
        return project->signalBus();
    }
    AnalyticsManager* analytics() { return project->Resolve<AnalyticsManager>(); }
    const std::vector<AnalyticsEvent>& events() { return engine::Analytics::Current()->events(); }

    engine::Context* project = nullptr;
};

TEST_F(AnalyticsManagerTest, LevelSignalsAreReportedWhenAnalyticsIsOn) {
    engine::SignalBus& bus = Boot(true);
    // Drops what the boot logged, so that the Info lines compared below come from the three
    // signals alone.
    log.Clear();
    bus.Fire(GameSignals::LevelStartedSignal{3});
    bus.Fire(GameSignals::LevelFailedSignal{3});
    bus.Fire(GameSignals::LevelCompletedSignal{4});
    EXPECT_EQ(log.Lines(LogLevel::Info),
              (std::vector<std::string>{"Sending level start of level 3",
                                        "Sending level failed of level 3",
                                        "Sending level complete of level 4"}));
    ASSERT_EQ(events().size(), 3u);
    EXPECT_EQ(events()[0].kind, AnalyticsEvent::Kind::GameStarted);
    EXPECT_EQ(events()[0].level, 3);
    EXPECT_EQ(events()[1].kind, AnalyticsEvent::Kind::GameFinished);
    EXPECT_FALSE(events()[1].success);
    // A failure reported by signal arrives with score 0, as the signal is fired with a level only.
    EXPECT_EQ(events()[1].score, 0.0f);
    EXPECT_EQ(events()[1].level, 3);
    EXPECT_EQ(events()[2].kind, AnalyticsEvent::Kind::GameFinished);
    EXPECT_TRUE(events()[2].success);
    EXPECT_EQ(events()[2].level, 4);
    for (const AnalyticsEvent& event : events()) EXPECT_TRUE(event.properties.empty());
}

TEST_F(AnalyticsManagerTest, WithAnalyticsOffNothingIsSentOrLogged) {
    engine::SignalBus& bus = Boot(false);
    EXPECT_EQ(bus.SubscriberCount<GameSignals::LevelStartedSignal>(), 0);
    AnalyticsManager* manager = analytics();
    ASSERT_NE(manager, nullptr);
    log.Clear();
    bus.Fire(GameSignals::LevelStartedSignal{1});
    bus.Fire(GameSignals::LevelCompletedSignal{1});
    // Having no subscription is not enough: the manager must also stay quiet when it is called
    // directly.
    manager->LevelStarted(1);
    manager->LevelComplete(1, 10);
    manager->LevelFail(1, 10);
    EXPECT_TRUE(log.Lines(LogLevel::Info).empty());
    EXPECT_TRUE(events().empty());
}

TEST_F(AnalyticsManagerTest, DirectCallsCarryTheScoreAndDisposeUnsubscribes) {
    engine::SignalBus& bus = Boot(true);
    AnalyticsManager* manager = analytics();
    ASSERT_NE(manager, nullptr);
    manager->LevelComplete(2, 150);
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].score, 150.0f);
    EXPECT_TRUE(events()[0].success);

    manager->Dispose();
    EXPECT_EQ(bus.SubscriberCount<GameSignals::LevelStartedSignal>(), 0);
    EXPECT_EQ(bus.SubscriberCount<GameSignals::LevelCompletedSignal>(), 0);
    EXPECT_EQ(bus.SubscriberCount<GameSignals::LevelFailedSignal>(), 0);
    bus.Fire(GameSignals::LevelStartedSignal{5});
    // Still the one event of the direct call: the signal for level 5 added nothing.
    EXPECT_EQ(events().size(), 1u);
}

}  // namespace
