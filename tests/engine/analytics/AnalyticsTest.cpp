/*
 * Checks that the running application's analytics keep game start and finish calls as events in
 * call order, and that the lookup yields null and logs an error once no application exists.
 */
#include "engine/analytics/Analytics.hpp"

#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"

namespace {

using engine::Analytics;
using engine::AnalyticsEvent;

TEST(AnalyticsTest, RecordsBothCallsWithTheirPropertiesPerApplication) {
    engine::CapturingLogSink log;
    {
        engine::Application app;
        Analytics* analytics = Analytics::Current();
        ASSERT_NE(analytics, nullptr);
        analytics->GameStarted(4);
        analytics->GameFinished(true, 12.5f, 4, {{"mode", "hard"}});
        const auto& events = analytics->events();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].kind, AnalyticsEvent::Kind::GameStarted);
        EXPECT_EQ(events[0].level, 4);
        EXPECT_TRUE(events[0].properties.empty());
        EXPECT_EQ(events[1].kind, AnalyticsEvent::Kind::GameFinished);
        EXPECT_TRUE(events[1].success);
        EXPECT_EQ(events[1].score, 12.5f);
        EXPECT_EQ(events[1].level, 4);
        EXPECT_EQ(events[1].properties, (engine::AnalyticsProperties{{"mode", "hard"}}));
    }
    // The inner scope has destroyed the application, so the lookup gives null here. The log sink
    // was created before that scope and outlives it, so it can still catch the error.
    EXPECT_EQ(Analytics::Current(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Analytics: no application is running"));
}

}  // namespace
