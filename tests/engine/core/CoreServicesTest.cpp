/*
 * Exercises the frame clock, the application's recorded requests, the random generators and the
 * log sinks. Time, Random and Log are reached through static calls, so the tests first put the
 * shared state in a known condition: a new Application resets the clock, Seed restarts the shared
 * generator, and a CapturingLogSink takes over the log for its own scope. The random tests use
 * fixed seeds, so their counts repeat from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"

namespace {

using engine::Application;
using engine::Time;

TEST(TimeTest, ScaledAndUnscaledClocksFollowTheHostStep) {
    Application app;
    app.SetFrameStep(0.25f);
    // One second in steps of 0.25 s gives exactly four frames.
    app.Advance(1.0f);
    EXPECT_EQ(Time::frameCount(), 4);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f);
    // A scale of zero stops the scaled clock while frames and the unscaled clock go on: time stays
    // at 1.0 and unscaledTime reaches 1.5.
    Time::SetTimeScale(0.0f);
    app.Step(0.5f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::unscaledDeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.5f);
    Time::SetTimeScale(2.0f);
    // The remainder counts as a frame of its own, so the count goes from 5 to 7, and at scale 2
    // the scaled clock gains 0.6.
    app.Advance(0.3f);  // one full step and the 0.05 s remainder
    EXPECT_EQ(Time::frameCount(), 7);
    EXPECT_FLOAT_EQ(Time::time(), 1.6f);

    engine::CapturingLogSink log;
    // A negative scale is refused with one error, and the earlier scale of 2 stays in force.
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(Time::timeScale(), 2.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(TimeTest, ANewApplicationStartsFromZero) {
    {
        Application app;
        // Leaves a changed scale and a running clock behind, which the second application must not
        // inherit.
        Time::SetTimeScale(0.5f);
        app.Step(1.0f);
    }
    Application app;
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::time(), 0.0f);
}

TEST(ApplicationTest, UrlsAndQuitAreRecordedAndLogged) {
    Application app;
    engine::CapturingLogSink log;
    app.OpenURL("https://example.org/privacy");
    app.Quit();
    app.SetTargetFrameRate(120);
    EXPECT_EQ(app.openedUrls(), std::vector<std::string>{"https://example.org/privacy"});
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(app.targetFrameRate(), 120);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Open URL: https://example.org/privacy"));
}

TEST(RandomTest, SeededStreamsRepeatAndRangesKeepTheirBounds) {
    engine::RandomGenerator a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextUInt(), b.NextUInt());

    engine::RandomGenerator g(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The integer range excludes its upper bound, giving five possible values, while the float
        // range below may return either bound.
        const int v = g.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        const float f = g.Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
        const float u = g.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // An empty or reversed integer range returns its first argument instead of failing.
    EXPECT_EQ(g.Range(5, 5), 5);
    EXPECT_EQ(g.Range(5, 1), 5);
    EXPECT_EQ(g.Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomTest, ElementIsUniformOverTheListAndNullWhenEmpty) {
    engine::RandomGenerator g(3);
    const std::vector<char> items{'a', 'b', 'c'};
    int counts[3] = {};
    // Element returns a pointer into the list, so the letter read through it picks the counter:
    // 'c' - 'a' is 2.
    for (int i = 0; i < 3000; ++i) ++counts[*g.Element(items) - 'a'];
    for (int c : counts) EXPECT_NEAR(c, 1000, 120);
    EXPECT_EQ(g.Element(std::vector<char>{}), nullptr);
}

TEST(RandomTest, SharedGeneratorIsSeedable) {
    engine::Random::Seed(99);
    const float first = engine::Random::Value();
    const int second = engine::Random::Range(0, 1000);
    // Seeding again replays the sequence, so the calls must come in the same order as before to
    // match.
    engine::Random::Seed(99);
    EXPECT_EQ(engine::Random::Value(), first);
    EXPECT_EQ(engine::Random::Range(0, 1000), second);
}

TEST(RandomTest, PointInUnitBallStaysInsideAndFillsTheBallEvenly) {
    engine::RandomGenerator g(2024);
    constexpr int kSamples = 80000;
    int octants[8] = {};
    int shells[4] = {};  // of equal volume: the cube of the radius in quarters
    for (int i = 0; i < kSamples; ++i) {
        const engine::Vector3 p = g.PointInUnitBall();
        const float r = p.Magnitude();
        ASSERT_LE(r, 1.0f);
        // Each negative coordinate sets one bit, so signs (-, +, -) give octant 1 + 4 = 5.
        ++octants[(p.x < 0.0f ? 1 : 0) + (p.y < 0.0f ? 2 : 0) + (p.z < 0.0f ? 4 : 0)];
        // Volume grows with the cube of the radius: r = 0.8 gives 0.512 * 4 = 2.048, shell 2. The
        // min keeps a point at r = 1 in shell 3 instead of writing past the array.
        ++shells[std::min(3, static_cast<int>(r * r * r * 4.0f))];
    }
    // Fixed seed, and bounds of 5 standard deviations or more for a uniform ball: a lopsided
    // or centre-heavy draw lands far outside them.
    for (int c : octants) EXPECT_NEAR(c, kSamples / 8, 500);
    for (int c : shells) EXPECT_NEAR(c, kSamples / 4, 1000);
}

TEST(RandomTest, PointInUnitBallRepeatsForASeedOnOwnAndSharedGenerators) {
    engine::RandomGenerator a(99);
    engine::RandomGenerator b(99);
    engine::Random::Seed(99);
    for (int i = 0; i < 50; ++i) {
        const engine::Vector3 p = a.PointInUnitBall();
        EXPECT_EQ(b.PointInUnitBall(), p);
        EXPECT_EQ(engine::Random::PointInUnitBall(), p);
    }
    // Equal raw draws here show that both generators also consumed the same amount of their
    // streams.
    EXPECT_EQ(a.NextUInt(), b.NextUInt());
}

TEST(RandomTest, PointInUnitDiscStaysInsideAndFillsTheDiscEvenly) {
    engine::RandomGenerator g(77);
    constexpr int kSamples = 80000;
    int quadrants[4] = {};
    int rings[4] = {};  // of equal area: the square of the radius in quarters
    for (int i = 0; i < kSamples; ++i) {
        const engine::Vector2 p = g.PointInUnitDisc();
        const float r2 = p.x * p.x + p.y * p.y;
        ASSERT_LE(r2, 1.0f);
        ++quadrants[(p.x < 0.0f ? 1 : 0) + (p.y < 0.0f ? 2 : 0)];
        // Area grows with the square of the radius, so r = 0.5 gives 0.25 * 4 = 1, ring 1.
        ++rings[std::min(3, static_cast<int>(r2 * 4.0f))];
    }
    for (int c : quadrants) EXPECT_NEAR(c, kSamples / 4, 1000);
    for (int c : rings) EXPECT_NEAR(c, kSamples / 4, 1000);
    engine::RandomGenerator a(5);
    engine::Random::Seed(5);
    for (int i = 0; i < 20; ++i) {
        const engine::Vector2 p = a.PointInUnitDisc();
        const engine::Vector2 q = engine::Random::PointInUnitDisc();
        EXPECT_EQ(p.x, q.x);
        EXPECT_EQ(p.y, q.y);
    }
}

TEST(LogTest, CapturingSinkRecordsAndRestoresThePreviousSink) {
    engine::CapturingLogSink outer;
    {
        // While it lives, the inner sink takes the lines alone; its destruction puts the outer one
        // back, which never sees "inner line".
        engine::CapturingLogSink inner;
        engine::Log::Warning("inner line");
        EXPECT_EQ(inner.Lines(), std::vector<std::string>{"inner line"});
    }
    engine::Log::Debug("quiet");
    engine::Log::Error("loud");
    EXPECT_EQ(outer.Lines(), (std::vector<std::string>{"quiet", "loud"}));
    // The level is a minimum: asking for Info drops the Debug line and keeps the Error one.
    EXPECT_EQ(outer.Lines(engine::LogLevel::Info), std::vector<std::string>{"loud"});
}

}  // namespace
