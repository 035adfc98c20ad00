/*
 * Places box and circle spawn zones in a small running scene and checks the points they hand out.
 * The box tests replay the seeded random stream to predict exact points, while the circle tests
 * draw hundreds of points and check their bounds and spread. With false as second argument
 * GetSpawnPosition gives the zone's centre; true asks for a random point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "battle/lanes/SpawnZoneCircle.hpp"
#include "battle/lanes/SpawnZoneRect.hpp"
#include "battle/units/UnitData.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"

namespace {

using engine::Vector3;

class SpawnZoneTest : public ::testing::Test {
protected:
    SpawnZoneTest() {
        // A fixed seed makes the statistical bounds below give the same verdict on each run.
        engine::Random::Seed(4242u);
        app->scenes().Register("Field", [](engine::Scene&) {});
        app->scenes().LoadSceneAsync("Field");
        // The load is asynchronous; this step lets it finish so that Zone has an active scene to
        // create objects in.
        app->Step(0.25f);
    }

    template <class T>
    T& Zone(Vector3 at) {
        engine::SceneObject& object = app->scenes().activeScene()->CreateObject("Zone");
        object.transform().SetPosition(at);
        return object.AddComponent<T>();
    }

    // Built by its initialiser before the constructor body runs, which already needs the scenes.
    std::unique_ptr<engine::Application> app = std::make_unique<engine::Application>();
};

TEST_F(SpawnZoneTest, ABoxHandsOutItsCentreOrPointsApartFromThePreviousOne) {
    SpawnZoneRect& box = Zone<SpawnZoneRect>({5.0f, 1.0f, 0.0f});
    box.size = {4.0f, 2.0f, 0.0f};
    box.stoppingDistance = 1.5f;
    EXPECT_EQ(box.GetStoppingDistance(), 1.5f);
    EXPECT_EQ(box.GetSpawnPosition(nullptr, false), (Vector3{5.0f, 1.0f, 0.0f}));

    // Each call draws offsets until one lies half the box's width from the previous offset,
    // taking the tenth whatever it is; replayed here on a copy of the random stream.
    Vector3 previous;
    int tookTenth = 0;
    for (int call = 0; call < 200; ++call) {
        // A copy, so predicting the offset leaves the shared stream where it was and the zone then
        // draws the very same numbers.
        engine::RandomGenerator replay = engine::Random::Shared();
        Vector3 offset;
        int draws = 0;
        do {
            // Braces evaluate left to right, so x, y and z are drawn in that order. The flat z
            // axis takes part too, to keep step with the zone.
            offset = {replay.Range(-2.0f, 2.0f), replay.Range(-1.0f, 1.0f),
                      replay.Range(0.0f, 0.0f)};
            ++draws;
        } while (draws < 10 && Vector3::Distance(offset, previous) < 2.0f);
        // Being too near after the loop means the draw limit ended it; in a box 4 wide, near is
        // anything under 2.
        tookTenth += Vector3::Distance(offset, previous) < 2.0f;
        EXPECT_EQ(box.GetSpawnPosition(nullptr, true), (Vector3{5.0f, 1.0f, 0.0f} + offset))
            << call;
        previous = offset;
    }
    EXPECT_GT(tookTenth, 0);
    EXPECT_LT(tookTenth, 40);
}

TEST_F(SpawnZoneTest, AFocusedUnitTakesTheBoxCentreAndAZeroWidthBoxTakesItsFirstDraw) {
    SpawnZoneRect& box = Zone<SpawnZoneRect>({0.0f, 0.0f, 3.0f});
    box.size = {4.0f, 4.0f, 4.0f};
    UnitData focused;
    focused.focusedUnit = true;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(box.GetSpawnPosition(&focused, true), (Vector3{0.0f, 0.0f, 3.0f}));

    SpawnZoneRect& line = Zone<SpawnZoneRect>({});
    // Half of a zero width is 0 and no distance is below 0, so the first draw is accepted.
    line.size = {0.0f, 6.0f, 0.0f};
    // One draw of y per call: the same sequence replayed gives the same points.
    engine::Random::Seed(7u);
    const Vector3 first = line.GetSpawnPosition(nullptr, true);
    engine::Random::Seed(7u);
    // Stands for the x draw, made although the width is 0; without it y would be read one number
    // early.
    engine::Random::Value();
    const float y = engine::Random::Range(-3.0f, 3.0f);
    EXPECT_EQ(first, (Vector3{0.0f, y, 0.0f}));
}

TEST_F(SpawnZoneTest, ACircleSpawnsInItsDiscOnItsRimOrAtItsCentreInTheHorizontalPlane) {
    SpawnZoneCircle& circle = Zone<SpawnZoneCircle>({1.0f, 2.0f, 3.0f});
    circle.spawnRadius = 2.0f;
    circle.attackRadius = 0.75f;
    EXPECT_EQ(circle.GetStoppingDistance(), 0.75f);
    EXPECT_EQ(circle.GetSpawnPosition(nullptr, false), (Vector3{1.0f, 2.0f, 3.0f}));

    int outerHalf = 0;
    for (int i = 0; i < 400; ++i) {
        const Vector3 at = circle.GetSpawnPosition(nullptr, true);
        EXPECT_EQ(at.y, 2.0f);
        const float distance = std::hypot(at.x - 1.0f, at.z - 3.0f);
        EXPECT_LE(distance, 2.0f + 1e-5f);
        // Points drawn evenly in distance would put only about 117 of 400 out here, and the lower
        // bound would fail.
        if (distance > std::sqrt(2.0f)) ++outerHalf;
    }
    // Uniform over the area: half the points lie beyond radius / sqrt 2.
    EXPECT_GT(outerHalf, 160);
    EXPECT_LT(outerHalf, 240);

    circle.spawnOnEdge = true;
    for (int i = 0; i < 50; ++i) {
        const Vector3 at = circle.GetSpawnPosition(nullptr, true);
        EXPECT_NEAR(std::hypot(at.x - 1.0f, at.z - 3.0f), 2.0f, 1e-5f);
    }
}

TEST_F(SpawnZoneTest, ArcsLimitTheAnglesAndSpreadPointsEvenlyInDistance) {
    SpawnZoneCircle& circle = Zone<SpawnZoneCircle>({});
    EXPECT_EQ(circle.spawnGizmoColor, (engine::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}));
    circle.spawnRadius = 4.0f;
    circle.useArcLimits = true;
    // Each arc is a start and an extent in degrees, not an end: {180, 90} covers 180 to 270.
    circle.spawnArcs = {{0.0f, 30.0f}, {180.0f, 90.0f}};
    int inFirst = 0, inSecond = 0, innerHalf = 0;
    for (int i = 0; i < 400; ++i) {
        const Vector3 at = circle.GetSpawnPosition(nullptr, true);
        float degrees = std::atan2(at.z, at.x) * 180.0f / std::numbers::pi_v<float>;
        // atan2 answers from -180 to 180, so the second arc comes back negative: -90 becomes 270.
        // The tolerance keeps an angle just under 0 from turning into almost 360.
        if (degrees < -1e-3f) degrees += 360.0f;
        const bool first = degrees >= -1e-3f && degrees <= 30.0f + 1e-3f;
        const bool second = degrees >= 180.0f - 1e-3f && degrees <= 270.0f + 1e-3f;
        EXPECT_TRUE(first || second) << degrees;
        inFirst += first;
        inSecond += second;
        // Points even over the area would put only a quarter, about 100 of 400, in here.
        if (std::hypot(at.x, at.z) < 2.0f) ++innerHalf;
    }
    // Arcs are chosen evenly, whatever their size.
    EXPECT_GT(inFirst, 160);
    EXPECT_GT(inSecond, 160);
    // Uniform in distance: half the points lie inside half the radius.
    EXPECT_GT(innerHalf, 160);
    EXPECT_LT(innerHalf, 240);

    circle.spawnOnEdge = true;
    for (int i = 0; i < 20; ++i) {
        const Vector3 at = circle.GetSpawnPosition(nullptr, true);
        EXPECT_NEAR(std::hypot(at.x, at.z), 4.0f, 1e-4f);
    }
    // Arcs switched off: the whole rim again.
    circle.useArcLimits = false;
    bool outsideArcs = false;
    for (int i = 0; i < 100; ++i) {
        const Vector3 at = circle.GetSpawnPosition(nullptr, true);
        const float degrees = std::atan2(at.z, at.x) * 180.0f / std::numbers::pi_v<float>;
        // This window lies between the two arcs and covers about a third of the rim, so one point
        // in it proves that the limits are ignored.
        if (degrees > 45.0f && degrees < 170.0f) outsideArcs = true;
    }
    EXPECT_TRUE(outsideArcs);
}

}  // namespace
