/*
 * Checks the tutorial's focus layer: the mask with its moving hole, the hand beside a highlighted
 * button, the copied button, the typed dialogue and the looping drop gesture. The tests load a
 * scene, call the mask, dialogue or gesture directly, and advance time to look at the states in
 * between. Focus and input are tied together: while a focus is on, the game manager refuses scene
 * input, and ending the focus allows it again. Several tests depend on exact durations, so the
 * time they advance goes with the numbers they expect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tween.hpp"
#include "tests/tutorial/TutorialTestSupport.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;
using tutorial_test::kStep;
using tutorial_test::TutorialFixture;

class FocusedMaskViewTest : public TutorialFixture {};

// Brings equal rotations to one value from 0 up to 360. fmod keeps the sign of its argument, hence
// the added 720: -90 becomes 630 and then 270.
float Degrees(float angle) {
    return std::fmod(angle + 720.0f, 360.0f);
}

TEST_F(FocusedMaskViewTest, TheHandPointsAlongItsDirectionFromTheTargetsEdge) {
    struct Case {
        Vector2 direction;
        float angle;
        Vector2 offset;  // from the target's centre: the edge, then 15 along the direction
    };
    // The target is 200 by 100, so its edges lie 100 and 50 from the centre: straight up gives 50
    // + 15 = 65 and right gives 100 + 15 = 115. A zero direction is turned like straight up but
    // gets no offset, not even the padding.
    const Case cases[] = {
        {{0.0f, 1.0f}, 180.0f, {0.0f, 50.0f + 15.0f}},
        {{0.0f, -1.0f}, 0.0f, {0.0f, -50.0f - 15.0f}},
        {{1.0f, 0.0f}, 90.0f, {100.0f + 15.0f, 0.0f}},
        {{-1.0f, 0.0f}, 270.0f, {-100.0f - 15.0f, 0.0f}},
        // The horizontal edge wins; the padding still goes along both axes.
        {{1.0f, 1.0f}, 135.0f, {100.0f + 15.0f, 15.0f}},
        {{0.0f, 0.0f}, 180.0f, {0.0f, 0.0f}},
    };
    engine::Button* button = nullptr;
    Load([&](engine::Scene& scene) {
        button = &ScreenButton(scene, "Fight", {100.0f, -400.0f}, {200.0f, 100.0f});
    });
    auto* target = button->GetComponent<engine::RectTransform>();
    const Vector3 centre = target->transform().position();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction.x) + "," + std::to_string(c.direction.y));
        // The angle is checked twice, as the function returns it and as the hand's transform shows
        // it. Normalising both sides keeps -90 and 270 from counting as different.
        EXPECT_FLOAT_EQ(Degrees(FocusedMaskView::HandAngle(c.direction)), c.angle);
        mask->HighlightButton(target, c.direction, {});
        EXPECT_TRUE(hand->sceneObject().activeInHierarchy());
        EXPECT_NEAR(Degrees(hand->transform().eulerAngles().z), c.angle, 1e-3f);
        const Vector3 at = hand->transform().position();
        EXPECT_NEAR(at.x - centre.x, c.offset.x, 1e-3f);
        EXPECT_NEAR(at.y - centre.y, c.offset.y, 1e-3f);
    }
    // The bob moves the hand by the direction itself and back, every 0.2 s.
    mask->HighlightButton(target, {0.0f, 2.0f}, {});
    const float y0 = hand->transform().position().y;
    // Just short of the bob's 0.2 s, so the hand must be more than halfway along its 2 units
    // without having passed them.
    Advance(0.1875f);
    EXPECT_GT(hand->transform().position().y, y0 + 1.0f);
    EXPECT_LE(hand->transform().position().y, y0 + 2.0f + 1e-4f);
}

TEST_F(FocusedMaskViewTest, TheCopyRunsTheRealHandlersOnceThenEndsTheFocusThenCallsBack) {
    engine::Button* button = nullptr;
    Load([&](engine::Scene& scene) {
        button = &ScreenButton(scene, "Fight", {0.0f, -800.0f}, {360.0f, 130.0f});
    });
    std::vector<std::string> order;
    button->OnClick.Add([&] { order.push_back("real"); });
    auto* target = button->GetComponent<engine::RectTransform>();
    // The callback writes down the state it finds when it runs. That proves the order inside the
    // click: the real handler, then the end of the focus and the return of input, and only then
    // the callback.
    mask->HighlightButton(target, {0.0f, 1.0f}, [&] {
        order.push_back(std::string("done, focus ") +
                        (mask->focusParent->activeInHierarchy() ? "on" : "off") + ", input " +
                        (gameManager->SceneInputAllowed() ? "on" : "off"));
    });
    engine::RectTransform* copy = mask->HighlightedRect();
    ASSERT_NE(copy, nullptr);
    // The copy hangs under the mask while the real button stays where it was; matching height and
    // size make it cover the original.
    EXPECT_EQ(copy->transform().parent(), &mask->transform());
    EXPECT_NEAR(copy->transform().position().y, target->transform().position().y, 1e-3f);
    EXPECT_FLOAT_EQ(copy->sizeDelta().x, 360.0f);
    EXPECT_FALSE(gameManager->SceneInputAllowed());
    EXPECT_TRUE(mask->focusParent->activeInHierarchy());

    // The click goes to the copy, yet the handler was added to the real button, so the copy has to
    // pass it on exactly once.
    ASSERT_TRUE(copy->GetComponent<engine::Button>()->Click());
    EXPECT_EQ(order, (std::vector<std::string>{"real", "done, focus off, input on"}));
    EXPECT_EQ(mask->HighlightedRect(), nullptr);
    EXPECT_FALSE(hand->sceneObject().activeInHierarchy());
    // After a further frame the real button has no children, so the highlight leaves nothing
    // behind on it.
    Advance(kStep);
    EXPECT_EQ(target->transform().childCount(), 0);
}

TEST_F(FocusedMaskViewTest, ATargetWithoutAButtonEndsAfterStoppingTheFocus) {
    engine::RectTransform* plain = nullptr;
    Load([&](engine::Scene& scene) {
        plain = ScreenButton(scene, "Plain", {}, {100.0f, 100.0f})
                    .GetComponent<engine::RectTransform>();
        engine::Destroy(plain->GetComponent<engine::Button>());
    });
    // Gives the removal of the Button component a frame to take effect, so that HighlightButton
    // meets a target that really has none.
    Advance(kStep);
    // An earlier focus is set up first, so that there is something for the failed highlight to
    // stop.
    mask->StartFocus(dialogue->DialogueRect());
    bool called = false;
    mask->HighlightButton(plain, {1.0f, 0.0f}, [&] { called = true; });
    EXPECT_EQ(mask->HighlightedRect(), nullptr);
    EXPECT_EQ(mask->CurrentFocusedTarget(), nullptr);
    EXPECT_FALSE(mask->focusParent->activeInHierarchy());
    EXPECT_FALSE(hand->sceneObject().activeInHierarchy());
    EXPECT_TRUE(gameManager->SceneInputAllowed());
    // The callback stands for a finished click; with no button there was none, so it must not run.
    EXPECT_FALSE(called);
}

TEST_F(FocusedMaskViewTest, TheHoleGlidesOntoTheTargetAndSnapsBack) {
    engine::RectTransform* target = nullptr;
    Load([&](engine::Scene& scene) {
        target = ScreenButton(scene, "Target", {-200.0f, 300.0f}, {200.0f, 100.0f})
                     .GetComponent<engine::RectTransform>();
        // Anchors and pivot sit in the top left corner, unlike the hole's own, so the test can
        // tell whether the hole takes them over and still lands on the target.
        target->SetAnchorMin({0.0f, 1.0f});
        target->SetAnchorMax({0.0f, 1.0f});
        target->SetPivot({0.0f, 1.0f});
    });
    const Vector3 rest = hole->transform().position();
    mask->StartFocus(target);
    EXPECT_FALSE(gameManager->SceneInputAllowed());
    // Caught in mid glide: the width is between the resting 50 and the final 180.
    Advance(0.125f);
    EXPECT_GT(hole->sizeDelta().x, 50.0f);
    EXPECT_LT(hole->sizeDelta().x, 180.0f);
    Advance(0.1875f);
    // The hole ends at nine tenths of the target: 200 by 100 becomes 180 by 90.
    EXPECT_FLOAT_EQ(hole->sizeDelta().x, 180.0f);
    EXPECT_FLOAT_EQ(hole->sizeDelta().y, 90.0f);
    EXPECT_FLOAT_EQ(hole->anchorMin().y, 1.0f);
    EXPECT_FLOAT_EQ(hole->anchorMax().x, 0.0f);
    EXPECT_FLOAT_EQ(hole->pivot().x, 0.0f);
    EXPECT_NEAR(hole->transform().position().x, target->transform().position().x, 1e-3f);
    EXPECT_NEAR(hole->transform().position().y, target->transform().position().y, 1e-3f);

    mask->StopFocus();
    // No time passes after StopFocus, so size, anchors, pivot and position must return at once and
    // not glide back.
    EXPECT_FLOAT_EQ(hole->sizeDelta().x, 50.0f);
    EXPECT_FLOAT_EQ(hole->anchorMin().x, 0.4f);
    EXPECT_FLOAT_EQ(hole->pivot().y, 0.5f);
    EXPECT_NEAR(hole->transform().position().x, rest.x, 1e-3f);
    EXPECT_FALSE(mask->focusParent->activeInHierarchy());
    EXPECT_TRUE(gameManager->SceneInputAllowed());

    // A null target is logged as an error and leaves focus and input as they were, so a missing
    // reference cannot lock the player out.
    mask->StartFocus(nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Focus or Target RectTransform is not assigned."));
    EXPECT_FALSE(mask->focusParent->activeInHierarchy());
    EXPECT_TRUE(gameManager->SceneInputAllowed());
}

TEST_F(FocusedMaskViewTest, TheDimCatchesTapsOutsideTheHoleOnly) {
    Load();
    mask->StartFocus(dialogue->DialogueRect());
    // Lets the glide finish, since the point tested as inside is read from the hole's position.
    Advance(0.5f);
    auto* dim =
        mask->focusParent->transform().GetChild(0)->sceneObject().GetComponent<FocusDimImage>();
    ASSERT_NE(dim, nullptr);
    const Vector3 inside = hole->transform().position();
    // A miss on the dim lets the tap through to what lies under the hole; a hit elsewhere means
    // the dim takes it.
    EXPECT_FALSE(dim->HitTest({inside.x, inside.y}));
    EXPECT_TRUE(dim->HitTest({20.0f, 1900.0f}));
}

TEST_F(FocusedMaskViewTest, TheDialogueTypesOnGameTimeIgnoresClicksWhileTypingAndCallsBackOnce) {
    // Ten characters in 0.5 s come 0.05 s apart, and a frame of 0.01 s is fine enough to look
    // between two of them.
    app->SetFrameStep(0.01f);
    Load();
    int calls = 0;
    mask->ShowDialogue("0123456789", 0.5f, true, [&] { ++calls; });
    EXPECT_EQ(mask->CurrentFocusedTarget(), dialogue->DialogueRect());
    EXPECT_FALSE(gameManager->SceneInputAllowed());
    EXPECT_EQ(dialogue->dialogueText->text, "0");
    // The first character shows at once and one more follows every 0.05 s, so 0.2 s adds four:
    // "01234".
    Advance(0.2f);
    EXPECT_EQ(dialogue->dialogueText->text, "01234");
    dialogue->OnClick();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(dialogue->dialoguePanel->activeInHierarchy());
    // At 0.45 s in all the tenth character has appeared, but its own 0.05 s wait is still running.
    Advance(0.25f);
    EXPECT_EQ(dialogue->dialogueText->text, "0123456789");
    EXPECT_TRUE(dialogue->IsTyping());  // the last character's wait
    Advance(0.06f);
    EXPECT_FALSE(dialogue->IsTyping());
    dialogue->OnClick();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Acknowledged"));
    EXPECT_FALSE(dialogue->dialoguePanel->activeInHierarchy());
    EXPECT_TRUE(gameManager->SceneInputAllowed());
    EXPECT_EQ(mask->CurrentFocusedTarget(), nullptr);

    // Without its own focus, the acknowledgement leaves an earlier focus alone; time standing
    // still stops the typing.
    engine::RectTransform* spot = &Rect(mask->sceneObject(), "Spot", {}, {10.0f, 10.0f});
    mask->StartFocus(spot);
    engine::Time::SetTimeScale(0.0f);
    mask->ShowDialogue("ab", 0.5f, false, {});
    Advance(1.0f);
    EXPECT_TRUE(dialogue->IsTyping());
    // The time scale is global state and has to be put back, both for the typing to go on and for
    // whatever runs next.
    engine::Time::SetTimeScale(1.0f);
    Advance(0.5f);
    dialogue->OnClick();
    EXPECT_EQ(mask->CurrentFocusedTarget(), spot);
    EXPECT_FALSE(gameManager->SceneInputAllowed());
}

TEST_F(FocusedMaskViewTest, ANewTextStopsTheOneBeingTyped) {
    app->SetFrameStep(0.01f);
    Load();
    mask->ShowDialogue("aaaa", 0.4f, false, {});
    Advance(0.15f);
    mask->ShowDialogue("bb", 0.2f, false, {});
    // The old text would need 0.4 s in all and the new one 0.2 s, so by now both would have
    // finished; a typing that had not been stopped would have spoiled the "bb".
    Advance(0.5f);
    EXPECT_EQ(dialogue->dialogueText->text, "bb");
}

TEST_F(FocusedMaskViewTest, ASecondGestureReplacesTheFirst) {
    Load([](engine::Scene& scene) {
        engine::SceneObject& view = scene.CreateObject("Camera");
        // The gesture is given world points, and converting them to canvas positions needs a
        // camera; the tag marks this one as the main camera.
        view.SetTag(engine::Camera::kMainCameraTag);
        view.transform().SetPosition({0.0f, 0.0f, -20.0f});
        auto& camera = view.AddComponent<engine::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 10.0f;
    });
    gesture->DropGesture({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, 0.75f);
    gesture->DropGesture({0.0f, -4.0f, 0.0f}, {0.0f, 4.0f, 0.0f}, 0.75f);
    EXPECT_TRUE(gesture->IsShowing());
    // The expected positions come from the gesture's own conversion, so the test does not depend
    // on the canvas size.
    const Vector2 from = gesture->WorldToCanvasPosition({0.0f, -4.0f, 0.0f});
    const Vector2 to = gesture->WorldToCanvasPosition({0.0f, 4.0f, 0.0f});
    ASSERT_LT(from.y, to.y);
    // Half of the 0.75 s pass, so the hand should be about midway up the second route.
    Advance(0.375f);
    EXPECT_NEAR(gesture->handRect->anchoredPosition().x, from.x, 1e-2f);
    EXPECT_NEAR(gesture->handRect->anchoredPosition().y, (from.y + to.y) / 2.0f, 1.0f);
    // It loops from the start again.
    Advance(0.5f);
    EXPECT_LT(gesture->handRect->anchoredPosition().y, (from.y + to.y) / 2.0f);
    gesture->Hide();
    EXPECT_FALSE(gesture->IsShowing());
}

}  // namespace
