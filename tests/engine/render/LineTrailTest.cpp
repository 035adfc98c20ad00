/*
 * Checks the points, colours and widths of lines, and how a trail gains and loses points as frames
 * pass. Line tests set values and read them straight back, with no frame in between. The trail
 * test moves an object, steps the app and counts, so each expected count depends on the steps
 * before it.
 */
#include <vector>

#include "engine/math/Gradient.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "tests/engine/render/RenderTestSupport.hpp"

namespace render_test {
namespace {

using engine::Color;
using engine::LineRenderer;
using engine::LogLevel;
using engine::TrailRenderer;
using engine::Vector3;

TEST_F(RenderTest, LinePointsAreSetByIndexAndBadIndexesAreRefused) {
    auto& object = NewObject("beam");
    auto& line = object.AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(0, {1.0f, 2.0f, 3.0f});
    line.SetPosition(1, {4.0f, 6.0f, 3.0f});

    // With two points the valid indexes are 0 and 1. A bad write logs an error and changes
    // nothing, a bad read gives zero, and a negative count is ignored.
    line.SetPosition(2, {9.0f, 9.0f, 9.0f});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "point 2 out of range (2 points)"));
    EXPECT_EQ(line.GetPosition(-1), Vector3::zero());
    line.SetPositionCount(-1);
    EXPECT_EQ(line.positionCount(), 2);

    EXPECT_EQ(line.GetPosition(1), (Vector3{4.0f, 6.0f, 3.0f}));
    const engine::Bounds box = line.bounds();
    EXPECT_EQ(box.Min(), (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(box.Max(), (Vector3{4.0f, 6.0f, 3.0f}));

    // In the object's own space the points move with it.
    line.useWorldSpace = false;
    object.transform().SetPosition({10.0f, 0.0f, 0.0f});
    EXPECT_EQ(line.WorldPosition(0), (Vector3{11.0f, 2.0f, 3.0f}));

    const std::vector<Vector3> three = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    // Replaces the points and the count together, here from 2 to 3. Raising the count afterwards
    // keeps the old points and fills the new one with zero.
    line.SetPositions(three);
    EXPECT_EQ(line.positionCount(), 3);
    EXPECT_EQ(line.GetPosition(2), (Vector3{2.0f, 0.0f, 0.0f}));
    line.SetPositionCount(4);
    EXPECT_EQ(line.GetPosition(3), Vector3::zero());
}

TEST_F(RenderTest, LineColoursAndWidthsRunFromStartToEnd) {
    auto& line = NewObject().AddComponent<LineRenderer>();
    EXPECT_EQ(line.startColor(), Color::white());

    line.SetStartColor({1.0f, 0.0f, 0.0f, 1.0f});
    line.SetEndColor({0.0f, 0.0f, 1.0f, 0.0f});
    EXPECT_EQ(line.startColor(), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(line.endColor(), (Color{0.0f, 0.0f, 1.0f, 0.0f}));
    // Colour and alpha are both blended: halfway, red falls from 1 to 0.5, blue rises to 0.5 and
    // alpha falls to 0.5.
    EXPECT_EQ(line.colorGradient().Evaluate(0.5f), (Color{0.5f, 0.0f, 0.5f, 0.5f}));

    // A constant gradient (the same key at both ends) colours the whole line.
    const Color c{0.2f, 0.4f, 0.6f, 0.8f};
    line.SetColorGradient(engine::Gradient({{c, 0.0f}, {c, 1.0f}}, {{c.a, 0.0f}, {c.a, 1.0f}}));
    EXPECT_EQ(line.startColor(), c);
    EXPECT_EQ(line.endColor(), c);

    line.startWidth = 0.15f;
    line.endWidth = 0.05f;
    line.widthMultiplier = 2.0f;
    // The width is blended between the ends, then multiplied: 0.15 * 2 = 0.3, 0.05 * 2 = 0.1, and
    // in the middle 0.1 * 2 = 0.2.
    EXPECT_FLOAT_EQ(line.WidthAt(0.0f), 0.3f);
    EXPECT_FLOAT_EQ(line.WidthAt(1.0f), 0.1f);
    EXPECT_FLOAT_EQ(line.WidthAt(0.5f), 0.2f);
}

TEST_F(RenderTest, TrailKeepsEachPointForItsTimeAndGrowsOnlyWhileEmitting) {
    auto& object = NewObject("unit");
    auto& trail = object.AddComponent<TrailRenderer>();
    trail.time = 0.3f;
    trail.minVertexDistance = 0.5f;

    // The object moves 1 unit to the right before each frame of 0.1 s.
    std::vector<int> counts;
    for (int frame = 1; frame <= 5; ++frame) {
        object.transform().SetPosition({static_cast<float>(frame), 0.0f, 0.0f});
        app.Step(0.1f);
        counts.push_back(trail.positionCount());
    }
    // A point lives three steps: added at age 0, gone at the step where its age reaches 0.3.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 3, 3}));
    // Index 0 is the oldest point. Those added at x = 1 and x = 2 have expired by frame 5, leaving
    // 3, 4 and 5.
    EXPECT_EQ(trail.GetPosition(0), (Vector3{3.0f, 0.0f, 0.0f}));
    EXPECT_EQ(trail.GetPosition(2), (Vector3{5.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(trail.GetAge(0), 0.2f);

    // Moves shorter than minVertexDistance add nothing.
    object.transform().SetPosition({5.4f, 0.0f, 0.0f});
    app.Step(0.1f);
    // The move was 0.4, below the limit of 0.5, while the point at x = 3 reached its age limit, so
    // the count drops from 3 to 2.
    EXPECT_EQ(trail.positionCount(), 2);

    // Points already laid go on ageing when emission is off. The long move to x = 8 adds none, and
    // those at 4 and 5 expire one step apart.
    trail.emitting = false;
    object.transform().SetPosition({8.0f, 0.0f, 0.0f});
    app.Step(0.1f);
    EXPECT_EQ(trail.positionCount(), 1);
    app.Step(0.1f);
    EXPECT_EQ(trail.positionCount(), 0);

    // Time scale 0 stops the ageing; Clear empties the trail at once.
    trail.emitting = true;
    // The object stands still in this step, yet the empty trail gets a point, which serves the
    // checks below.
    app.Step(0.1f);
    engine::Time::SetTimeScale(0.0f);
    app.StepFrames(10);
    EXPECT_EQ(trail.positionCount(), 1);
    EXPECT_EQ(trail.GetAge(0), 0.0f);
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
}

}  // namespace
}  // namespace render_test
