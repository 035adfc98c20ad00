#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/shot/PatternShot.hpp"
#include "engine/shot/ShotBullet.hpp"
#include "engine/shot/ShotController.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {

using engine::Vector3;

// One released bullet as the callback saw it.
struct Release {
    std::int64_t frame;
    Vector3 heading;
    engine::SceneObject* bullet;
    engine::ShotController* by;
};

::testing::AssertionResult Near(Vector3 a, Vector3 b) {
    if (Vector3::Distance(a, b) < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

// An emitter at the origin (a controller with its shot on a muzzle child), stepped by 0.1 s.
class PatternShotTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.1f;
    static constexpr float kDiag = 0.70710678f;

    PatternShotTest() {
        engine::SceneObject& root = scene().CreateObject("Emitter");
        controller = &root.AddComponent<engine::ShotController>();
        muzzle = &root.CreateChild("Muzzle");
        shot = &muzzle->AddComponent<engine::PatternShot>();
        shot->bulletTemplate = &bulletTemplate;
        released.reserve(4096);
        connection = shot->onShotFired.Connect(
            [this](engine::SceneObject& bullet, engine::ShotController* by) {
                engine::ShotBullet* flying = bullet.GetComponent<engine::ShotBullet>();
                released.push_back({engine::Time::frameCount(),
                                    flying ? flying->velocity().Normalized() : Vector3::zero(),
                                    &bullet, by});
            });
    }

    engine::Scene& scene() { return app.scenes().persistentScene(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) app.Step(kStep);
    }
    std::vector<std::int64_t> FramesFired() const {
        std::vector<std::int64_t> frames;
        for (const Release& r : released) frames.push_back(r.frame);
        return frames;
    }
    std::vector<Vector3> Headings(std::size_t from = 0) const {
        std::vector<Vector3> out;
        for (std::size_t i = from; i < released.size(); ++i) out.push_back(released[i].heading);
        return out;
    }
    static void ExpectHeadings(const std::vector<Vector3>& got, const std::vector<Vector3>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(Near(got[i], want[i])) << i;
    }

    engine::CapturingLogSink log;
    engine::Application app;
    engine::ObjectTemplate bulletTemplate{"Bullet", [](engine::SceneObject&) {}};
    engine::ShotController* controller = nullptr;
    engine::SceneObject* muzzle = nullptr;
    engine::PatternShot* shot = nullptr;
    std::vector<Release> released;
    engine::ScopedConnection connection;
};

TEST_F(PatternShotTest, TheRoutineWaitsItsDelayThenReleasesEachBurstAtItsInterval) {
    shot->pattern = {3, 90.0f, 2, 0.2f, 10.0f};
    muzzle->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    Frames(1);
    const std::int64_t start = engine::Time::frameCount();
    controller->StartShotRoutine(0.3f);
    EXPECT_TRUE(controller->IsRoutineWaiting());
    Frames(2);
    EXPECT_TRUE(released.empty());
    Frames(1);
    // A fan of three along the up axis, from the right edge to the left, then the second burst
    // 0.2 s later; one callback per bullet, each naming the controller.
    EXPECT_EQ(FramesFired(), std::vector<std::int64_t>(3, start + 3));
    Frames(3);
    EXPECT_EQ(FramesFired(), (std::vector<std::int64_t>{start + 3, start + 3, start + 3, start + 5,
                                                        start + 5, start + 5}));
    ExpectHeadings(Headings(), {{kDiag, kDiag, 0.0f},
                                {0.0f, 1.0f, 0.0f},
                                {-kDiag, kDiag, 0.0f},
                                {kDiag, kDiag, 0.0f},
                                {0.0f, 1.0f, 0.0f},
                                {-kDiag, kDiag, 0.0f}});
    for (const Release& r : released) EXPECT_EQ(r.by, controller);
    EXPECT_FALSE(shot->IsShooting());
    EXPECT_EQ(shot->madeCount(), 6);

    // Straight at the pattern's speed from the muzzle, moving from the frame after release, its
    // up side along the heading.
    engine::Transform& last = released[5].bullet->transform();
    EXPECT_TRUE(Near(last.position(), {-kDiag, 0.5f + kDiag, 0.0f}));
    EXPECT_TRUE(Near(last.up(), {-kDiag, kDiag, 0.0f}));
}

TEST_F(PatternShotTest, AnUndelayedRoutineFiresAtOnceAndFansFollowTheirPattern) {
    struct Case {
        const char* name;
        engine::ShotPattern pattern;
        std::vector<Vector3> headings;
    };
    const std::vector<Case> cases = {
        {"single bullet ignores its spread", {1, 60.0f, 1, 0.0f, 1.0f}, {{0.0f, 1.0f, 0.0f}}},
        {"ring of four",
         {4, 360.0f, 1, 0.0f, 1.0f},
         {{0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}},
        {"two on one line", {2, 0.0f, 1, 0.0f, 1.0f}, {{0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}},
        {"every burst at once",
         {2, 180.0f, 2, 0.0f, 1.0f},
         {{1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}}},
        {"no bullets", {0, 90.0f, 3, 0.0f, 1.0f}, {}},
    };
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        released.clear();
        shot->pattern = c.pattern;
        controller->StartShotRoutine();
        EXPECT_FALSE(controller->IsRoutineWaiting());
        ExpectHeadings(Headings(), c.headings);
        Frames(1);
        EXPECT_EQ(released.size(), c.headings.size());
    }
}

TEST_F(PatternShotTest, BurstsAimAtTheTargetInTheControllersPlaneAndFallBackToItsUpAxis) {
    shot->pattern = {1, 0.0f, 3, 0.2f, 1.0f};
    engine::SceneObject& target = scene().CreateObject("Target");
    // Off the plane by z, which the heading drops.
    target.transform().SetPosition({4.0f, 0.0f, 7.0f});
    controller->SetAimTarget(&target.transform());
    Frames(1);
    controller->StartShotRoutine();
    target.transform().SetPosition({0.0f, -3.0f, 0.0f});
    Frames(2);
    engine::Destroy(&target);
    Frames(2);
    // Each burst aims anew; the lost target leaves the up axis.
    ExpectHeadings(Headings(), {{1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}});

    // A turned controller turns its up axis and its plane with it.
    released.clear();
    controller->transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
    shot->pattern = {2, 90.0f, 1, 0.0f, 1.0f};
    controller->StartShotRoutine();
    ExpectHeadings(Headings(), {{-kDiag, kDiag, 0.0f}, {-kDiag, -kDiag, 0.0f}});
}

TEST_F(PatternShotTest, StoppingEndsTheWaitingRoutineAndTheShotInProgressButNotTheBulletsInFlight) {
    shot->pattern = {1, 0.0f, 4, 0.2f, 10.0f};
    Frames(1);
    controller->StartShotRoutine(0.2f);
    controller->StopShotRoutine();
    Frames(5);
    EXPECT_TRUE(released.empty());

    controller->StartShotRoutine();
    Frames(2);
    ASSERT_EQ(released.size(), 2u);
    controller->StopShotRoutine();
    EXPECT_FALSE(shot->IsShooting());
    const Vector3 before = released[1].bullet->transform().position();
    Frames(5);
    EXPECT_EQ(released.size(), 2u);
    EXPECT_TRUE(Near(released[1].bullet->transform().position(), before + Vector3(0, 5.0f, 0)));

    // Disabling the controller stops it too; a new routine replaces one still waiting.
    released.clear();
    controller->StartShotRoutine();
    controller->SetEnabled(false);
    controller->SetEnabled(true);
    controller->StartShotRoutine(0.5f);
    controller->StartShotRoutine(0.1f);
    Frames(5);
    // The one fired at once, then the replacing routine's bursts at 0.1, 0.3 and 0.5 s.
    EXPECT_EQ(released.size(), 4u);

    // A handler that stops the shot ends the burst at that bullet.
    released.clear();
    shot->pattern = {5, 90.0f, 2, 0.0f, 1.0f};
    engine::ScopedConnection stopper =
        shot->onShotFired.Connect([this](engine::SceneObject&, engine::ShotController*) {
            if (released.size() == 2) shot->Stop();
        });
    controller->StartShotRoutine();
    Frames(2);
    EXPECT_EQ(released.size(), 2u);
}

TEST_F(PatternShotTest, ReleasedBulletsGoBackToThePoolAndAreReusedOnlyWhileItLasts) {
    shot->pattern = {3, 30.0f, 1, 0.0f, 1.0f};
    Frames(1);
    controller->StartShotRoutine();
    std::vector<engine::SceneObject*> first;
    for (const Release& r : released) first.push_back(r.bullet);
    engine::ShotBullet::Release(*first[0]);
    engine::ShotBullet::Release(*first[0]);  // already back: left alone
    engine::ShotBullet::Release(*first[1]);
    EXPECT_EQ(shot->idleCount(), 2);
    EXPECT_FALSE(first[0]->active());
    Frames(1);

    released.clear();
    controller->StartShotRoutine();
    // Two from the pool (the last handed back first), one new.
    ASSERT_EQ(released.size(), 3u);
    EXPECT_EQ(released[0].bullet, first[1]);
    EXPECT_EQ(released[1].bullet, first[0]);
    EXPECT_TRUE(first[0]->active());
    EXPECT_EQ(shot->madeCount(), 4);
    EXPECT_EQ(shot->idleCount(), 0);
    EXPECT_TRUE(Near(first[0]->transform().position(), {0.0f, 0.0f, 0.0f}));

    // An object that is no pattern bullet is simply destroyed.
    engine::SceneObject& stray = scene().CreateObject("Stray");
    engine::ShotBullet::Release(stray);
    EXPECT_TRUE(stray.IsPendingDestroy());

    // With its shot gone, idle bullets go along and bullets in flight go when released.
    engine::ShotBullet::Release(*released[2].bullet);
    engine::Ref<engine::SceneObject> idle(released[2].bullet), flying(released[0].bullet);
    engine::Destroy(muzzle);
    Frames(2);
    EXPECT_EQ(scene().FindObject("Muzzle"), nullptr);
    EXPECT_FALSE(idle);
    ASSERT_TRUE(flying);
    engine::ShotBullet::Release(*flying);
    Frames(1);
    EXPECT_FALSE(flying);
    // A controller without a shot says so.
    controller->StartShotRoutine();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(PatternShotTest, SteadyFireAllocatesNothingOnceThePoolHasGrown) {
    if (!test_support::AllocationCounter::kCanCount) GTEST_SKIP() << "needs the address sanitizer";
    shot->pattern = {8, 360.0f, 2, 0.1f, 4.0f};
    std::size_t handedBack = 0;
    // A ring pair every 0.3 s; each bullet goes back half a second after its release.
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            if (engine::Time::frameCount() % 3 == 0) controller->StartShotRoutine(0.1f);
            app.Step(kStep);
            while (handedBack < released.size() &&
                   released[handedBack].frame + 5 <= engine::Time::frameCount())
                engine::ShotBullet::Release(*released[handedBack++].bullet);
        }
    };
    run(30);
    const int made = shot->madeCount();
    const std::size_t before = released.size();

    test_support::AllocationCounter counter;
    run(60);
    EXPECT_EQ(counter.Stop(), 0);
    EXPECT_EQ(released.size() - before, 20u * 16u);
    EXPECT_EQ(shot->madeCount(), made);
}

}  // namespace
