/*
 * Drives the transform tweens (moves, turns, scales, punches, shakes, jumps and paths) through the
 * fixture's app and compares the transform with values worked out by hand. Tests start their
 * tweens, advance the clock with app.Step and then read the transform; nearly all use linear
 * easing, so that progress is elapsed time over duration. Step sizes are mostly binary fractions
 * such as 0.25 or 0.0625, whose sums are exact in a float, which lets many checks use EXPECT_EQ.
 * Results that come out of curves or rotations mostly go through Near or SameRotation instead.
 * Shakes draw on engine::Random, which is shared state, so the tests seed it before they start
 * one.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Random.hpp"
#include "tests/engine/tween/TweenTestSupport.hpp"

namespace tween_test {
namespace {

using engine::Ease;
using engine::PathOptions;
using engine::PathType;
using engine::Quaternion;
using engine::RotateMode;
using engine::Transform;
using engine::Tween;
using engine::Vector3;
using math_test::Near;
using math_test::SameRotation;

using TransformTweenTest = TweenTest;

// Both children start at local zero, which is world x 10 under this parent. The world move
// therefore runs from 10 to 20 and stands at 15 halfway, local 5. The local move ignores the
// parent while it runs and ends at world 10 + 1 = 11.
TEST_F(TransformTweenTest, MoveIsWorldAndLocalMoveIsLocal) {
    engine::SceneObject& parent = NewObject("parent");
    parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
    Transform& world = parent.CreateChild("world").transform();
    Transform& local = parent.CreateChild("local").transform();
    Tween::Move(world, {20.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Tween::LocalMove(local, {1.0f, 2.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    app.Step(0.5f);
    EXPECT_EQ(world.position(), (Vector3{15.0f, 0.0f, 0.0f}));
    EXPECT_EQ(world.localPosition(), (Vector3{5.0f, 0.0f, 0.0f}));
    EXPECT_EQ(local.localPosition(), (Vector3{0.5f, 1.0f, 0.0f}));
    app.Step(0.5f);
    EXPECT_EQ(world.position(), (Vector3{20.0f, 0.0f, 0.0f}));
    EXPECT_EQ(local.position(), (Vector3{11.0f, 2.0f, 0.0f}));
}

// Two tweens drive one transform at once, so each may write its own axis and nothing else; writing
// a whole vector would undo the other's work. Halfway, x is 1 + (5 - 1) / 2 = 3, the relative y is
// 2 - 2 / 2 = 1, and z keeps its 3.
TEST_F(TransformTweenTest, AxisMovesTouchOneAxisAndCombine) {
    Transform& t = NewObject().transform();
    t.SetPosition({1.0f, 2.0f, 3.0f});
    Tween::MoveX(t, 5.0f, 1.0f).SetEase(Ease::Linear);
    Tween::MoveY(t, -2.0f, 1.0f).SetEase(Ease::Linear).SetRelative();
    Transform& l = NewObject().transform();
    Tween::LocalMoveZ(l, 4.0f, 1.0f).SetEase(Ease::Linear);
    app.Step(0.5f);
    EXPECT_EQ(t.position(), (Vector3{3.0f, 1.0f, 3.0f}));
    EXPECT_EQ(l.localPosition(), (Vector3{0.0f, 0.0f, 2.0f}));
    app.Step(0.5f);
    EXPECT_EQ(t.position(), (Vector3{5.0f, 0.0f, 3.0f}));
}

TEST_F(TransformTweenTest, RelativeMoveReadsItsStartWhenItStarts) {
    Transform& t = NewObject().transform();
    Tween::Move(t, {1.0f, 1.0f, 1.0f}, 1.0f).SetEase(Ease::Linear).SetRelative();
    // Moved after the tween is made but before its first step. The start is read in that step, so
    // the run goes from (2, 0, 0) to (3, 1, 1) and is at x 2.5 halfway. A start taken at creation
    // would give 0.5.
    t.SetPosition({2.0f, 0.0f, 0.0f});
    app.Step(0.5f);
    EXPECT_EQ(t.position(), (Vector3{2.5f, 0.5f, 0.5f}));
    app.Step(0.5f);
    EXPECT_EQ(t.position(), (Vector3{3.0f, 1.0f, 1.0f}));
}

// An additive move adds the distance it gained since its last step to wherever the transform is
// now, instead of writing an absolute position. That is why several can overlap. After 0.25 s the
// first has added 2 * 0.25 = 0.5 to x, and the second, which is twice as fast, 4 * 0.5 = 2 to y.
TEST_F(TransformTweenTest, AdditiveMovesAddUpWithEachOtherAndWithOtherMovement) {
    Transform& t = NewObject().transform();
    t.SetPosition({1.0f, 1.0f, 1.0f});
    Tween::MoveAdditive(t, {2.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Tween::MoveAdditive(t, {0.0f, 4.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
    app.Step(0.25f);
    EXPECT_EQ(t.position(), (Vector3{1.5f, 3.0f, 1.0f}));
    // A push from outside the tweens has to survive: z stays at 2 in both later checks, where a
    // tween that wrote back start plus offset would return it to 1.
    t.Translate({0.0f, 0.0f, 1.0f}, true);
    app.Step(0.25f);
    EXPECT_EQ(t.position(), (Vector3{2.0f, 5.0f, 2.0f}));
    app.Step(0.5f);
    EXPECT_EQ(t.position(), (Vector3{3.0f, 5.0f, 2.0f}));
}

// As a rotation, 720 degrees is the same as none, so the default mode finds nothing to turn, while
// EulerAngles interpolates the numbers and makes two full turns.
TEST_F(TransformTweenTest, EulerAnglesModeInterpolatesTheAnglesWhileShortestTakesTheShortTurn) {
    Transform& spinner = NewObject().transform();
    Transform& shortest = NewObject().transform();
    Tween::LocalRotate(spinner, {0.0f, 720.0f, 0.0f}, 1.0f, RotateMode::EulerAngles)
        .SetEase(Ease::Linear);
    Tween::LocalRotate(shortest, {0.0f, 720.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    for (int i = 1; i <= 8; ++i) {
        app.Step(0.125f);
        // Each step covers 720 * 0.125 = 90 degrees. Checking every step matters, because at the
        // end both transforms show the same rotation and could not be told apart.
        EXPECT_TRUE(SameRotation(spinner.localRotation(), Quaternion::Euler(0.0f, 90.0f * i, 0.0f)))
            << "at step " << i;
        EXPECT_TRUE(SameRotation(shortest.localRotation(), Quaternion::Identity()));
    }

    Transform& quarter = NewObject().transform();
    Tween::Rotate(quarter, {0.0f, 90.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Transform& relative = NewObject().transform();
    relative.SetEulerAngles({0.0f, 0.0f, 10.0f});
    // Relative angles are added to the starting ones: 10 + 360 * 0.25 = 100 after a quarter, and
    // 370 at the end, which is the rotation of 10 again.
    Tween::Rotate(relative, {0.0f, 0.0f, 360.0f}, 1.0f, RotateMode::EulerAngles)
        .SetEase(Ease::Linear)
        .SetRelative();
    app.Step(0.25f);
    EXPECT_TRUE(SameRotation(quarter.rotation(), Quaternion::Euler(0.0f, 22.5f, 0.0f)));
    EXPECT_TRUE(SameRotation(relative.rotation(), Quaternion::Euler(0.0f, 0.0f, 100.0f)));
    app.Step(0.75f);
    EXPECT_TRUE(SameRotation(quarter.rotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f)));
    EXPECT_TRUE(SameRotation(relative.rotation(), Quaternion::Euler(0.0f, 0.0f, 10.0f)));
}

TEST_F(TransformTweenTest, ScaleUniformAndPerAxis) {
    Transform& uniform = NewObject().transform();
    Transform& axes = NewObject().transform();
    // The single number is the target for all three axes, so each goes from 1 to 3 and passes 2
    // halfway. The vector overload below gives each axis its own target, and x, already at 1,
    // stays put.
    Tween::Scale(uniform, 3.0f, 1.0f).SetEase(Ease::Linear);
    Tween::Scale(axes, Vector3{1.0f, 2.0f, 3.0f}, 1.0f).SetEase(Ease::Linear);
    app.Step(0.5f);
    EXPECT_EQ(uniform.localScale(), (Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(axes.localScale(), (Vector3{1.0f, 1.5f, 2.0f}));
}

// A punch is an offset from the start that swings out and back while its strength fades linearly
// to zero over the duration. With two swings in one second a swing lasts half a second, so the
// outward peak falls at 0.125 s and the backward one at 0.375 s.
TEST_F(TransformTweenTest, PunchSwingsDecayingAroundTheStartAndRestsExactlyThere) {
    Transform& position = NewObject().transform();
    Transform& scale = NewObject().transform();
    Transform& rotation = NewObject().transform();
    position.SetLocalPosition({1.0f, 2.0f, 3.0f});
    rotation.SetLocalRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    const Vector3 startPosition = position.localPosition();
    const Quaternion startRotation = rotation.localRotation();
    // Two swings over the second; swings past the start at half strength.
    Tween::PunchPosition(position, {0.0f, 2.0f, 0.0f}, 1.0f, 2, 0.5f).SetEase(Ease::Linear);
    Tween::PunchScale(scale, {1.0f, 1.0f, 1.0f}, 1.0f, 2, 0.5f).SetEase(Ease::Linear);
    Tween::PunchRotation(rotation, {0.0f, 40.0f, 0.0f}, 1.0f, 2, 0.5f).SetEase(Ease::Linear);
    app.Step(0.125f);  // the first peak: full swing, decayed by 1/8
    // At 1/8 of the time 7/8 of the strength is left: 2 * 0.875 = 1.75 for the position, 1 + 0.875
    // for the scale and 30 + 40 * 0.875 = 65 degrees for the rotation.
    EXPECT_TRUE(Near(position.localPosition(), startPosition + Vector3{0.0f, 1.75f, 0.0f}));
    EXPECT_TRUE(Near(scale.localScale(), Vector3{1.875f, 1.875f, 1.875f}));
    EXPECT_TRUE(SameRotation(rotation.localRotation(), Quaternion::Euler(0.0f, 65.0f, 0.0f)));
    app.Step(0.25f);  // the first swing back: half strength, decayed to 5/8
    // Swinging back, the 0.5 passed as last argument halves the offset and 5/8 of the strength is
    // left: -2 * 0.5 * 0.625 = -0.625 for the position, and 1 - 0.3125 = 0.6875 for the scale.
    EXPECT_TRUE(Near(position.localPosition(), startPosition + Vector3{0.0f, -0.625f, 0.0f}));
    EXPECT_TRUE(Near(scale.localScale(), Vector3{0.6875f, 0.6875f, 0.6875f}));
    app.Step(0.625f);
    // Compared exactly, unlike the peaks: even a tiny remainder of the swing left on the transform
    // at the end fails here.
    EXPECT_EQ(position.localPosition(), startPosition);
    EXPECT_EQ(scale.localScale(), Vector3::one());
    EXPECT_EQ(rotation.localRotation(), startRotation);
}

// Positions of a shake after every sixteenth of its second.
std::vector<Vector3> ShakeTrail(engine::Application& app, Transform& t, std::uint32_t seed) {
    // Seeded right before the shake starts, because an earlier shake has already advanced the
    // shared generator. The trail then depends on the seed and the start position alone.
    engine::Random::Seed(seed);
    Tween::ShakePosition(t, 1.0f, Vector3{1.0f, 2.0f, 0.0f}, 8).SetEase(Ease::Linear);
    std::vector<Vector3> trail;
    // Sixteen steps of 0.0625 s fill the one-second duration exactly, so the last entry is the
    // resting position, and callers may read it with back().
    for (int i = 0; i < 16; ++i) {
        app.Step(0.0625f);
        trail.push_back(t.localPosition());
    }
    return trail;
}

TEST_F(TransformTweenTest, ShakeIsReproducibleFromTheSeedStaysInItsAxesAndEndsAtTheStart) {
    Transform& a = NewObject("a").transform();
    Transform& b = NewObject("b").transform();
    Transform& c = NewObject("c").transform();
    const Vector3 start{3.0f, 4.0f, 5.0f};
    // The three share a start, which makes their trails comparable as they are, without
    // subtracting anything. The shakes run one after another, so they do not take numbers from
    // each other's sequence.
    for (Transform* t : {&a, &b, &c}) t->SetLocalPosition(start);
    const std::vector<Vector3> first = ShakeTrail(app, a, 11);
    const std::vector<Vector3> again = ShakeTrail(app, b, 11);
    const std::vector<Vector3> other = ShakeTrail(app, c, 12);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    EXPECT_EQ(first.back(), start);
    // Tracks the largest offset, since a shake that did not move at all would pass every upper
    // bound in the loop.
    float farthest = 0.0f;
    for (const Vector3& p : first) {
        EXPECT_EQ(p.z, start.z);
        const Vector3 offset = p - start;
        // The limit is the strength of the axis. The small allowance covers rounding from adding
        // the offset to the start and subtracting it again. The z axis has strength zero and must
        // match exactly.
        EXPECT_LE(std::fabs(offset.x), 1.0f + 1e-5f);
        EXPECT_LE(std::fabs(offset.y), 2.0f + 1e-5f);
        farthest = std::max(farthest, offset.Magnitude());
    }
    EXPECT_GT(farthest, 0.5f);
}

TEST_F(TransformTweenTest, ShakeRotationEndsAtTheStartRotation) {
    Transform& t = NewObject().transform();
    t.SetLocalRotation(Quaternion::Euler(10.0f, 20.0f, 30.0f));
    const Quaternion start = t.localRotation();
    engine::Random::Seed(3);
    Tween::ShakeRotation(t, 0.5f, 45.0f).SetEase(Ease::Linear);
    float widest = 0.0f;
    // Eight steps of 0.0625 s make up the whole 0.5 s. The widest angle shows that the shake
    // turned the transform at all, and the exact comparison afterwards that it came back without
    // drift.
    for (int i = 0; i < 8; ++i) {
        app.Step(0.0625f);
        widest = std::max(widest, Quaternion::Angle(start, t.localRotation()));
    }
    EXPECT_GT(widest, 5.0f);
    EXPECT_EQ(t.localRotation(), start);
}

// With the same seed, start and strength, a scale shake must yield the very numbers of a position
// shake. The trails are compared exactly, so both kinds have to draw their random values in the
// same order and apply them with the same arithmetic.
TEST_F(TransformTweenTest, ShakeScaleDrawsThePositionShakesOffsetsAroundTheStartScale) {
    const Vector3 start{2.0f, 3.0f, 1.0f};
    const Vector3 strength{0.5f, 0.25f, 0.0f};
    // Seeds, shakes and steps through the full second, then returns the property that was shaken,
    // so one helper produces both kinds of trail.
    const auto trail = [&](Transform& t, bool scale, std::uint32_t seed) {
        engine::Random::Seed(seed);
        if (scale)
            Tween::ShakeScale(t, 1.0f, strength, 8).SetEase(Ease::Linear);
        else
            Tween::ShakePosition(t, 1.0f, strength, 8).SetEase(Ease::Linear);
        std::vector<Vector3> seen;
        for (int i = 0; i < 16; ++i) {
            app.Step(0.0625f);
            seen.push_back(scale ? t.localScale() : t.localPosition());
        }
        return seen;
    };
    Transform& moved = NewObject("moved").transform();
    Transform& scaled = NewObject("scaled").transform();
    Transform& other = NewObject("other").transform();
    moved.SetLocalPosition(start);
    scaled.SetLocalScale(start);
    other.SetLocalScale(start);
    const std::vector<Vector3> positions = trail(moved, false, 11);
    const std::vector<Vector3> scales = trail(scaled, true, 11);
    EXPECT_EQ(scales, positions);
    EXPECT_NE(trail(other, true, 12), scales);
    EXPECT_EQ(scales.back(), start);
    // The scale shake must leave the position alone; this object's position was not set, so it
    // still has to be zero.
    EXPECT_EQ(scaled.localPosition(), Vector3::zero());
    float farthest = 0.0f;
    for (const Vector3& s : scales) {
        const Vector3 offset = s - start;
        EXPECT_LE(std::fabs(offset.x), 0.5f + 1e-5f);
        EXPECT_LE(std::fabs(offset.y), 0.25f + 1e-5f);
        EXPECT_EQ(offset.z, 0.0f);
        farthest = std::max(farthest, offset.Magnitude());
    }
    EXPECT_GT(farthest, 0.1f);
}

TEST_F(TransformTweenTest, EveryShakeKilledStaysWhereItIsAndCompletedRestsOnItsStart) {
    // The defaulted comparison goes member by member and exactly, so a change in any of the three
    // properties counts, whichever one the shake drives.
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        bool operator==(const Pose&) const = default;
    };
    const auto pose = [](const Transform& t) {
        return Pose{t.localPosition(), t.localRotation(), t.localScale()};
    };
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        engine::TweenHandle (*shake)(Transform&);
    };
    const Case cases[] = {
        {"position", [](Transform& t) { return Tween::ShakePosition(t, 1.0f, 1.0f); }},
        {"rotation", [](Transform& t) { return Tween::ShakeRotation(t, 1.0f, 45.0f); }},
        {"scale", [](Transform& t) { return Tween::ShakeScale(t, 1.0f, 0.5f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& killed = NewObject("killed").transform();
        Transform& completed = NewObject("completed").transform();
        for (Transform* t : {&killed, &completed}) {
            t->SetLocalPosition({1.0f, 2.0f, 3.0f});
            t->SetLocalRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
            t->SetLocalScale({1.5f, 1.5f, 1.5f});
        }
        // One start pose serves both objects, since the loop above gave them the same values. The
        // shakes draw from one random sequence and need not match each other, so each is compared
        // only with this start or with its own earlier pose.
        const Pose start = pose(killed);
        engine::Random::Seed(5);
        const engine::TweenHandle kill = c.shake(killed);
        const engine::TweenHandle complete = c.shake(completed);
        // Stops well inside the one-second shake. Both poses must differ from the start here, or
        // the checks after Kill and Complete would prove nothing.
        app.Step(0.15f);
        const Pose shaken = pose(killed);
        EXPECT_FALSE(shaken == start);
        EXPECT_FALSE(pose(completed) == start);
        kill.Kill();
        complete.Complete();
        EXPECT_TRUE(pose(completed) == start);
        // One more step, to show that neither tween writes to its transform after it has ended.
        app.Step(0.15f);
        EXPECT_TRUE(pose(killed) == shaken);
        EXPECT_TRUE(pose(completed) == start);
        EXPECT_FALSE(kill.IsActive());
        EXPECT_FALSE(complete.IsActive());
    }
}

TEST_F(TransformTweenTest, JumpArcsOverTheLineAndLandsOnTheEnd) {
    Transform& t = NewObject().transform();
    // Height 2, two jumps, one second. Each jump takes half a second, so y peaks at 2 after 0.25
    // and 0.75 s and touches the line at 0.5 and 1 s, while x and z advance evenly along it.
    Tween::Jump(t, {4.0f, 0.0f, 2.0f}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    const std::vector<Vector3> expected{
        {1.0f, 2.0f, 0.5f}, {2.0f, 0.0f, 1.0f}, {3.0f, 2.0f, 1.5f}, {4.0f, 0.0f, 2.0f}};
    for (const Vector3& e : expected) {
        app.Step(0.25f);
        EXPECT_TRUE(Near(t.position(), e));
    }
    EXPECT_EQ(t.position(), (Vector3{4.0f, 0.0f, 2.0f}));
}

// The curve begins at the transform's own position, the origin, which is not in the waypoint list.
// Together they make three sides of a unit square.
TEST_F(TransformTweenTest, CatmullRomPathPassesThroughEveryWaypointAndEndsOnTheLast) {
    Transform& t = NewObject().transform();
    const std::vector<Vector3> waypoints{
        {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
    Tween::Path(t, waypoints, 1.0f).SetEase(Ease::Linear);
    std::vector<float> closest(waypoints.size(), 1e9f);
    float farthestFromSquare = 0.0f;
    // The path is a little over 3 long, so 256 steps put the samples about 0.013 apart. The
    // nearest sample is then within about 0.007 of any point on the curve, which is what makes the
    // limit of 0.01 below workable; far fewer steps would miss it.
    for (int i = 0; i < 256; ++i) {
        app.Step(1.0f / 256.0f);
        const Vector3 p = t.position();
        for (std::size_t w = 0; w < waypoints.size(); ++w)
            closest[w] = std::min(closest[w], Vector3::Distance(p, waypoints[w]));
        // The straight edges of the square: the curve bulges away from them.
        farthestFromSquare =
            std::max(farthestFromSquare,
                     std::min({std::fabs(p.y), std::fabs(p.x - 1.0f), std::fabs(p.y - 1.0f)}));
    }
    for (float d : closest) EXPECT_LT(d, 0.01f);
    // A path of straight segments would score zero here, so this tells the curve from a polyline.
    EXPECT_GT(farthestFromSquare, 0.02f);
    EXPECT_EQ(t.position(), waypoints.back());
}

TEST_F(TransformTweenTest, PathMovesAtConstantSpeedAlongItsLength) {
    Transform& t = NewObject().transform();
    // Catmull-Rom through evenly spaced points on a line: the first segment's curve parameter
    // runs unevenly, the distance along the line must not.
    Tween::Path(t, {{1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}}, 1.0f)
        .SetEase(Ease::Linear);
    // The length is 3, counted from the origin, so each eighth of the time must advance 3 / 8 =
    // 0.375.
    for (int i = 1; i <= 8; ++i) {
        app.Step(0.125f);
        EXPECT_TRUE(Near(t.position(), Vector3{0.375f * i, 0.0f, 0.0f})) << "at step " << i;
    }
}

TEST_F(TransformTweenTest, LinearPathTurnsCornersAndCanFaceAlongThePath) {
    Transform& t = NewObject().transform();
    PathOptions options;
    options.type = PathType::Linear;
    options.orientToPath = true;
    Tween::Path(t, {{2.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 0.0f}}, 1.0f, options).SetEase(Ease::Linear);
    // The path is 2 + 2 = 4 long. A quarter of the time covers 1, the middle of the first leg;
    // three quarters cover 3, which is 1 up the second leg.
    app.Step(0.25f);
    EXPECT_TRUE(Near(t.position(), Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(t.forward(), Vector3::right()));
    app.Step(0.5f);
    EXPECT_TRUE(Near(t.position(), Vector3{2.0f, 1.0f, 0.0f}));
    // On the upward leg the facing direction is the up axis itself. The check looks at forward
    // alone and leaves the roll around it open.
    EXPECT_TRUE(Near(t.forward(), Vector3::up()));
}

}  // namespace
}  // namespace tween_test
