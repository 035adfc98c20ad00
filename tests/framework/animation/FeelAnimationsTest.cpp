/*
 * Plays the floor, stair, spinner, button-scale and panel-merge animations through a real engine
 * application and checks positions, scales, angles and callbacks frame by frame. Components are
 * set up on inactive objects and then switched on, because the floor and stair lower their tiles
 * at that moment and their later moves start from the lowered places. Random delays are checked by
 * seeding the shared stream, starting the animation, then seeding it again with the same number
 * and drawing the same values. The merge tests build a canvas on top of the shared fixture and
 * follow one timeline of panels appearing, flying together and hiding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/animation/FloorAnimation.hpp"
#include "framework/animation/LoadingCircleAnimation.hpp"
#include "framework/animation/PanelMergeAnimation.hpp"
#include "framework/animation/ScaleInAnimation.hpp"
#include "framework/animation/ScaleOutAnimation.hpp"
#include "framework/animation/StairAnimation.hpp"

namespace {

using engine::LogLevel;
using engine::Vector3;
using namespace QuarNel::Feel;

// Frames of 1/8 s, objects in the persistent scene, a seeded random stream.
class FeelAnimationsTest : public ::testing::Test {
protected:
    // A power of two, so sums of frames are exact in binary and many results can be compared with
    // EXPECT_EQ rather than a tolerance.
    static constexpr float kFrame = 0.125f;

    FeelAnimationsTest() {
        engine::Random::Seed(11u);
        app.SetFrameStep(kFrame);
    }
    // The time scale is global and one test sets it to 0; without this reset the tests that run
    // after it would start paused.
    ~FeelAnimationsTest() override { engine::Time::SetTimeScale(1.0f); }

    engine::SceneObject& NewObject(const char* name) {
        return app.scenes().persistentScene().CreateObject(name);
    }
    // An inactive holder, so the component's enable comes when the test turns it on.
    template <class T>
    T& Holder(const char* name) {
        engine::SceneObject& object = NewObject(name);
        // Switched off before the component is added, so a test can fill in its tiles, easing and
        // durations first. Enabling is what lowers the floor and stair tiles, so they must be
        // assigned by then.
        object.SetActive(false);
        return object.AddComponent<T>();
    }
    engine::Transform& Tile(const char* name, Vector3 at) {
        engine::Transform& t = NewObject(name).transform();
        t.SetLocalPosition(at);
        return t;
    }

    // Declared before the application, so it is constructed first and destroyed last, and can take
    // messages during the application's whole life.
    engine::CapturingLogSink log;
    engine::Application app;
};

TEST_F(FeelAnimationsTest, ScaleAnimationsCallTheirCompletionWhenTheirTweenEnds) {
    engine::Transform& root = NewObject("Button").transform();
    // A scale other than 1 shows that the press does not start from the current scale: it is back
    // at 1 as soon as DoAnimation returns.
    root.SetLocalScale(Vector3{3.0f, 3.0f, 3.0f});
    ScaleInAnimation press;
    press.animationDuration = 0.25f;
    std::vector<std::string> done;
    press.DoAnimation(root, [&] { done.push_back("in"); });
    EXPECT_EQ(root.localScale(), Vector3::one());
    // The duration of 0.25 s covers one direction, which is two frames, so the dip to 0.85 is
    // complete here and the return takes two more.
    app.StepFrames(2);
    EXPECT_EQ(root.localScale(), (Vector3{0.85f, 0.85f, 0.85f}));
    app.StepFrames(1);
    EXPECT_TRUE(done.empty());
    app.StepFrames(1);  // down and back up: 0.5 s in all
    EXPECT_EQ(root.localScale(), Vector3::one());
    EXPECT_EQ(done, std::vector<std::string>{"in"});

    ScaleOutAnimation pop;
    pop.animationDuration = 0.25f;
    pop.ease = engine::Ease::Linear;
    // Paused game: the press and pop animations still play.
    engine::Time::SetTimeScale(0.0f);
    pop.DoAnimation(root, [&] { done.push_back("out"); });
    app.StepFrames(1);
    // Half of the 0.25 s has passed and the ease is linear, so the scale is halfway from 1 to
    // 1.25.
    EXPECT_EQ(root.localScale().x, 1.125f);
    app.StepFrames(1);
    EXPECT_EQ(root.localScale(), (Vector3{1.25f, 1.25f, 1.25f}));
    EXPECT_EQ(done, (std::vector<std::string>{"in", "out"}));
    // No callback is fine too.
    pop.DoAnimation(root, {});
    // An empty std::function throws when it is called, so getting through these frames shows that
    // the missing completion is checked for first.
    app.StepFrames(2);
    EXPECT_EQ(done.size(), 2u);
}

TEST_F(FeelAnimationsTest, FloorTilesSinkWhenEnabledAndRiseBackAfterTheirDelays) {
    auto& floor = Holder<FloorAnimation>("Floor");
    // The null entry in the middle must be skipped, both when the tiles are lowered and when the
    // delays are drawn.
    floor.tiles = {&Tile("A", {0.0f, 0.0f, 0.0f}), nullptr, &Tile("B", {2.0f, 1.0f, 0.0f})};
    floor.easeType = engine::Ease::Linear;
    floor.sceneObject().SetActive(true);
    // Enabling drops each present tile by one unit from its own height: A from 0 to -1 and B from
    // 1 to 0.
    EXPECT_EQ(floor.tiles[0]->localPosition(), (Vector3{0.0f, -1.0f, 0.0f}));
    EXPECT_EQ(floor.tiles[2]->localPosition(), (Vector3{2.0f, 0.0f, 0.0f}));

    // The delays are drawn per present tile, in order, up to half the duration.
    engine::Random::Seed(5u);
    floor.Appear();
    // Replays the draws that Appear just made. Two draws are enough, since the null tile takes
    // none; a further draw in Appear would shift B's delay and fail the check below.
    engine::Random::Seed(5u);
    const float delayA = engine::Random::Range(0.0f, 1.0f);
    const float delayB = engine::Random::Range(0.0f, 1.0f);
    app.StepFrames(8);  // 1 s
    // The rise of one unit takes 2 s and begins after the delay. With a delay of 0.4 s, tile A has
    // moved for 0.6 s and stands at -1 + 0.6 / 2 = -0.7.
    EXPECT_NEAR(floor.tiles[0]->localPosition().y, -1.0f + (1.0f - delayA) / 2.0f, 1e-5f);
    EXPECT_NEAR(floor.tiles[2]->localPosition().y, (1.0f - delayB) / 2.0f, 1e-5f);
    // Now at 3 s, which is the longest possible delay of 1 s plus the 2 s of travel, so both tiles
    // have arrived whatever was drawn.
    app.StepFrames(16);
    EXPECT_EQ(floor.tiles[0]->localPosition(), (Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(floor.tiles[2]->localPosition(), (Vector3{2.0f, 1.0f, 0.0f}));

    // Enabling again without appearing lowers them once more.
    floor.sceneObject().SetActive(false);
    floor.sceneObject().SetActive(true);
    floor.sceneObject().SetActive(false);
    floor.sceneObject().SetActive(true);
    // Lowering is relative to where the tile stands, so it adds up: two enables without a rise
    // between them take A from 0 to -1 and then to -2.
    EXPECT_EQ(floor.tiles[0]->localPosition(), (Vector3{0.0f, -2.0f, 0.0f}));
}

TEST_F(FeelAnimationsTest, FloorTilesAlwaysSinkWithBackEaseIn) {
    auto& floor = Holder<FloorAnimation>("Floor");
    floor.tiles = {&Tile("A", {0.0f, 5.0f, 0.0f})};
    floor.easeType = engine::Ease::Linear;
    floor.totalAnimationDuration = 1.0f;
    floor.sceneObject().SetActive(true);  // 4
    engine::Random::Seed(3u);
    floor.Disappear();
    engine::Random::Seed(3u);
    // The upper bound follows the duration set above: half of 1 s.
    const float delay = engine::Random::Range(0.0f, 0.5f);
    app.StepFrames(8);
    const float t = 1.0f - delay;
    // One second in, the tile has moved for 1 s less its delay. The expected height uses InBack
    // although easeType is Linear, so the sink ignores that field. InBack first runs slightly
    // backwards, which lifts the tile above 4 before it drops.
    EXPECT_NEAR(floor.tiles[0]->localPosition().y, 4.0f - engine::Evaluate(engine::Ease::InBack, t),
                1e-5f);
    // 1.5 s in all, the longest delay plus the travel time, so the tile rests exactly one unit
    // below its lowered height.
    app.StepFrames(4);
    EXPECT_EQ(floor.tiles[0]->localPosition().y, 3.0f);
}

TEST_F(FeelAnimationsTest, StairHeightsGrowWithTheDistanceToTheReference) {
    auto& stair = Holder<StairAnimation>("Stair");
    stair.referenceObject = &Tile("Reference", {0.0f, 0.0f, 0.0f});
    stair.tiles = {&Tile("Near", {1.0f, 0.0f, 0.0f}), &Tile("Far", {0.0f, 0.0f, 4.0f}), nullptr};
    // The far tile sets the maximum of 4. Heights are the share of that maximum times 3: 1 / 4 * 3
    // = 0.75 for the near tile, and the full 3 at the maximum. The null tile is left out.
    EXPECT_EQ(stair.GetMaxDistance(), 4.0f);
    EXPECT_EQ(stair.CalculateHeight(1.0f), 0.75f);
    EXPECT_EQ(stair.CalculateHeight(4.0f), 3.0f);
    stair.sceneObject().SetActive(true);
    EXPECT_EQ(stair.tiles[0]->localPosition(), (Vector3{1.0f, -0.75f, 0.0f}));
    EXPECT_EQ(stair.tiles[1]->localPosition(), (Vector3{0.0f, -3.0f, 4.0f}));

    // Rising again by the heights of the lowered positions.
    const float nearHeight = stair.CalculateHeight(std::sqrt(1.0f + 0.75f * 0.75f));
    // Distances include height, so lowering has changed them: the near tile is now 1.25 from the
    // reference, and the far one, 3 down and 4 across, is 5 away. The expected near height is
    // taken before this call, while the tiles still stand where Appear finds them.
    stair.Appear();
    app.StepFrames(24);
    EXPECT_NEAR(stair.tiles[0]->localPosition().y, -0.75f + nearHeight, 1e-5f);
    // The far tile has to climb the full 3 to get back to 0, although it is now farther away than
    // when it was lowered.
    EXPECT_FLOAT_EQ(stair.tiles[1]->localPosition().y, 0.0f);
}

TEST_F(FeelAnimationsTest, StairTilesAtTheReferenceGetNoHeightAndNoReferenceIsLogged) {
    auto& stair = Holder<StairAnimation>("Stair");
    stair.referenceObject = &Tile("Reference", {2.0f, 2.0f, 2.0f});
    stair.tiles = {&Tile("A", {2.0f, 2.0f, 2.0f}), &Tile("B", {2.0f, 2.0f, 2.0f})};
    stair.sceneObject().SetActive(true);
    EXPECT_EQ(stair.GetMaxDistance(), 0.0f);
    // With a maximum distance of 0 there is nothing to divide by, so the height is 0 for whatever
    // distance is passed in, and enabling left the tiles in place.
    EXPECT_EQ(stair.CalculateHeight(5.0f), 0.0f);
    EXPECT_EQ(stair.tiles[0]->localPosition(), (Vector3{2.0f, 2.0f, 2.0f}));

    stair.referenceObject = nullptr;
    // Neither call may move a tile or touch the missing reference; between them they leave the two
    // warnings compared below.
    stair.ResetTiles();
    stair.Appear();
    EXPECT_EQ(stair.tiles[1]->localPosition(), (Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(log.Lines(LogLevel::Warning),
              (std::vector<std::string>{
                  "Reference object is not assigned. Please assign it in the inspector.",
                  "Reference object is not assigned. Please assign it in the inspector."}));
}

TEST_F(FeelAnimationsTest, TheSpinnerTurnsFullTurnsForEverUntilStopped) {
    auto& spinner = Holder<LoadingCircleAnimation>("Spinner");
    engine::SceneObject& canvas = NewObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& first = canvas.CreateChild("First").AddComponent<engine::RectTransform>();
    auto& second = canvas.CreateChild("Second").AddComponent<engine::RectTransform>();
    spinner.firstCircle = &first;
    spinner.secondCircle = &second;
    spinner.variableEaseType = engine::Ease::Linear;
    spinner.uniformEaseType = engine::Ease::Linear;
    spinner.variableRotationDuration = 1.0f;
    spinner.uniformRotationDuration = 2.0f;
    spinner.sceneObject().SetActive(true);
    app.StepFrames(2);  // 0.25 s: the spin starts at the start step and turns in that frame
    // The circles turn towards negative angles, which read back within 0 to 360. A quarter of the
    // 1 s turn is -90, read as 270; an eighth of the 2 s turn is -45, read as 315.
    EXPECT_NEAR(first.transform().localEulerAngles().z, 270.0f, 1e-3f);
    EXPECT_NEAR(second.transform().localEulerAngles().z, 315.0f, 1e-3f);
    app.StepFrames(8);  // 1.25 s: the first circle is a quarter into its second turn
    EXPECT_NEAR(first.transform().localEulerAngles().z, 270.0f, 1e-3f);
    // 1.25 s of a 2 s turn is -225 degrees, read as 135.
    EXPECT_NEAR(second.transform().localEulerAngles().z, 135.0f, 1e-3f);
    EXPECT_TRUE(engine::Tween::HasAnyOn(&first.transform()));

    spinner.StopAnimation();
    EXPECT_FALSE(engine::Tween::HasAnyOn(&first.transform()));
    EXPECT_FALSE(engine::Tween::HasAnyOn(&second.transform()));
    // Stopping leaves the circle at the angle it had reached instead of turning it back to the
    // start.
    const float stoppedAt = first.transform().localEulerAngles().z;
    app.StepFrames(4);
    EXPECT_EQ(first.transform().localEulerAngles().z, stoppedAt);
}

// Three panels on a canvas, each with its text.
class PanelMergeTest : public FeelAnimationsTest {
protected:
    PanelMergeTest() {
        merge = &Holder<PanelMergeAnimation>("Merge");
        engine::SceneObject& canvas = NewObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        // The first two panels lie left and right of the centre and the sum above it, so a flight
        // changes both coordinates and the halfway points are easy to work out.
        Panel(canvas, "One", {-100.0f, 0.0f}, merge->panel1, merge->panel1Text);
        Panel(canvas, "Two", {100.0f, 0.0f}, merge->panel2, merge->panel2Text);
        Panel(canvas, "Sum", {0.0f, 200.0f}, merge->panel3, merge->panel3Text);
        // Comes after the panels are assigned; the frame that follows lets the component run, and
        // by the time a test starts the panels are hidden.
        merge->sceneObject().SetActive(true);
        app.StepFrames(1);
    }
    // The last two parameters refer to fields of the merge component, so the new panel and its
    // label are stored straight into it.
    void Panel(engine::SceneObject& canvas, const char* name, engine::Vector2 at,
               engine::Ref<engine::RectTransform>& panel, engine::Ref<engine::TextLabel>& text) {
        engine::SceneObject& object = canvas.CreateChild(name);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchoredPosition(at);
        panel = &rect;
        text = &object.CreateChild("Text").AddComponent<engine::TextLabel>();
    }
    bool Active(const engine::Ref<engine::RectTransform>& panel) const {
        return panel->sceneObject().active();
    }

    PanelMergeAnimation* merge = nullptr;
};

TEST_F(PanelMergeTest, TwoNumbersFlyIntoTheirSumWhichHidesAgainAfterTwoAndAHalfSeconds) {
    EXPECT_FALSE(Active(merge->panel1));
    EXPECT_FALSE(Active(merge->panel2));
    EXPECT_FALSE(Active(merge->panel3));

    merge->moveEaseType = engine::Ease::Linear;
    // The texts and the zero scale are in place at once, before a frame has run; the sum's text is
    // filled in while its panel is still hidden.
    merge->StartAnimation(2, 3, 5);
    EXPECT_TRUE(Active(merge->panel1));
    EXPECT_TRUE(Active(merge->panel2));
    EXPECT_EQ(merge->panel1->transform().localScale(), Vector3::zero());
    EXPECT_EQ(merge->panel1Text->text, "2");
    EXPECT_EQ(merge->panel2Text->text, "3");
    EXPECT_EQ(merge->panel3Text->text, "5");
    app.StepFrames(1);  // 0.125 s: the pop-in of 0.1 s is over
    EXPECT_EQ(merge->panel1->transform().localScale(), Vector3::one());
    EXPECT_EQ(merge->panel1->anchoredPosition(), (engine::Vector2{-100.0f, 0.0f}));

    app.StepFrames(7);  // 1 s: half-way from the start positions to the sum
    // The flight runs from 0.5 s to 1.5 s, so at 1 s a linear move is at the midpoint: from (-100,
    // 0) to (0, 200) that is (-50, 100).
    EXPECT_EQ(merge->panel1->anchoredPosition(), (engine::Vector2{-50.0f, 100.0f}));
    EXPECT_EQ(merge->panel2->anchoredPosition(), (engine::Vector2{50.0f, 100.0f}));
    EXPECT_FALSE(Active(merge->panel3));

    app.StepFrames(4);  // 1.5 s: merged
    EXPECT_FALSE(Active(merge->panel1));
    EXPECT_FALSE(Active(merge->panel2));
    EXPECT_TRUE(Active(merge->panel3));
    // One frame of 0.125 s outlasts the sum's pop-in as well.
    app.StepFrames(1);
    EXPECT_EQ(merge->panel3->transform().localScale(), Vector3::one());

    app.StepFrames(6);  // 2.375 s
    EXPECT_TRUE(Active(merge->panel3));
    app.StepFrames(1);  // 2.5 s
    EXPECT_FALSE(Active(merge->panel3));
    EXPECT_EQ(merge->panel3->transform().localScale(), Vector3::zero());

    // Again: the panels start from where they were laid out.
    merge->StartAnimation(1, 1, 2);
    EXPECT_EQ(merge->panel2->anchoredPosition(), (engine::Vector2{100.0f, 0.0f}));
}

TEST_F(PanelMergeTest, MissingPanelsAreSkipped) {
    merge->panel2 = nullptr;
    merge->panel2Text = nullptr;
    merge->StartAnimation(4, 0, 4);
    // 20 frames are 2.5 s, the length of the whole sequence, so the remaining panels have been
    // through every stage and are hidden again. The missing panel and text cause no warning.
    app.StepFrames(20);
    EXPECT_FALSE(Active(merge->panel1));
    EXPECT_FALSE(Active(merge->panel3));
    EXPECT_EQ(merge->panel1Text->text, "4");
    EXPECT_TRUE(log.Lines(LogLevel::Warning).empty());
}

}  // namespace
