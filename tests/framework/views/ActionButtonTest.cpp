/*
 * Drives an action button through its whole cycle: a click turns it unavailable and brings in a
 * waiting panel, and SetInteractionOn turns it back. The fixture builds the scene and hands the
 * component its parts, then the tests step frames by hand and compare positions and scales at
 * chosen moments. Clicks are counted through OnClicked and haptics are read from the engine's
 * record of played patterns, so a test can tell an accepted click from an ignored one. The time
 * scale is global state that the fixture puts back.
 */
#include "framework/views/ActionButton.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.hpp"
#include "engine/haptics/Haptics.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/ui/Canvas.hpp"
#include "tests/framework/CompositionTestSupport.hpp"

namespace {

using engine::HapticPattern;
using engine::Vector3;
using QuarNel::UI::ActionButton;

// An action button on a canvas of the menu scene, with the project's haptics; linear eases and
// frames of 1/8 s, so the slides read exactly.
class ActionButtonTest : public composition_test::FrameworkFixture {
protected:
    ActionButtonTest() {
        BootProject();
        LoadScene("Menu", {}, [this](engine::Scene& s) {
            engine::SceneObject& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            engine::SceneObject& root = canvas.CreateChild("Action");
            root.AddComponent<engine::RectTransform>();
            action = &root.AddComponent<ActionButton>();
            engine::SceneObject& buttonObject = root.CreateChild("Button");
            buttonObject.AddComponent<engine::Image>();
            button = &buttonObject.AddComponent<engine::Button>();
            engine::SceneObject& icon = root.CreateChild("Icon");
            // The x of 5 must survive every slide, and the y of 10 is the resting height from
            // which the expected values are worked out.
            icon.AddComponent<engine::RectTransform>().SetAnchoredPosition({5.0f, 10.0f});
            image = &icon.AddComponent<engine::Image>();
            waiting = &root.CreateChild("Waiting");
            // The panel is left active here at zero scale; the first test expects it to be
            // inactive once the scene has loaded, so the component has to switch it off itself.
            waiting->transform().SetLocalScale(Vector3::zero());
            buttonPanel = &root.CreateChild("ButtonPanel");
            borderPanel = &root.CreateChild("BorderPanel");
            action->button = button;
            action->buttonImage = image;
            action->actionAvailableSprite = &available;
            action->waitingPanel = waiting;
            action->buttonPanel = buttonPanel;
            action->borderPanel = borderPanel;
            action->easeType = engine::Ease::Linear;
            action->OnClicked.Add([this] { ++clicks; });
        });
        // An eighth of a second is exact in binary, so sums of frames carry no rounding and most
        // checks can use plain equality.
        app.SetFrameStep(0.125f);
    }
    // One test stops the clock, and the scale is not tied to this fixture, so it is restored here
    // for whatever runs next.
    ~ActionButtonTest() override { engine::Time::SetTimeScale(1.0f); }

    float ImageY() const { return image->rectTransform()->anchoredPosition().y; }
    const std::vector<HapticPattern>& played() const {
        return engine::Haptics::Current()->played();
    }

    engine::Sprite available;
    ActionButton* action = nullptr;
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;
    engine::SceneObject* waiting = nullptr;
    engine::SceneObject* buttonPanel = nullptr;
    engine::SceneObject* borderPanel = nullptr;
    int clicks = 0;
};

TEST_F(ActionButtonTest, AClickBouncesTellsOnceAndSlidesTheButtonIntoWaiting) {
    EXPECT_FALSE(waiting->active());
    // The fixture never sets rectTransform; the component has to find its own.
    EXPECT_EQ(action->rectTransform.Get(), action->GetComponent<engine::RectTransform>());

    EXPECT_TRUE(button->Click());
    // The engine button still accepts the second click, but the action is already unavailable, so
    // neither the count nor the haptics grow.
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(played(), std::vector<HapticPattern>{HapticPattern::Selection});
    EXPECT_FALSE(action->isActionAvailable);
    EXPECT_TRUE(waiting->active());

    app.StepFrames(1);  // a quarter of 0.5 s: the bounce is at its top
    EXPECT_EQ(button->transform().localScale(), (Vector3{1.1f, 1.1f, 1.1f}));
    // The icon rises 50 units in 0.5 s: one frame gives 10 + 50 * 0.25 = 22.5, and the fourth ends
    // at 60.
    EXPECT_EQ(ImageY(), 22.5f);
    EXPECT_EQ(waiting->transform().localScale(), (Vector3{0.25f, 0.25f, 0.25f}));
    app.StepFrames(1);
    EXPECT_EQ(button->transform().localScale(), Vector3::one());
    app.StepFrames(2);
    EXPECT_EQ(ImageY(), 60.0f);
    EXPECT_EQ(image->rectTransform()->anchoredPosition().x, 5.0f);
    EXPECT_EQ(waiting->transform().localScale(), Vector3::one());
}

TEST_F(ActionButtonTest, MadeAvailableAgainItSlidesBackShowsItsSpriteAndReacts) {
    button->Click();
    // Four frames finish the 0.5 s slide, so the way back starts from exactly 60.
    app.StepFrames(4);
    action->SetInteractionOn();
    EXPECT_TRUE(action->isActionAvailable);
    app.StepFrames(2);  // the waiting panel is gone after half the time
    EXPECT_FALSE(waiting->active());
    EXPECT_EQ(waiting->transform().localScale(), Vector3::zero());
    // Halfway back from 60 to 10 is 35. The sprite is still unset, because it appears only when
    // the slide ends.
    EXPECT_EQ(ImageY(), 35.0f);
    EXPECT_EQ(image->sprite, nullptr);
    // A scale that is wrong on purpose: it has to read one again once the slide has ended.
    image->transform().SetLocalScale(Vector3{2.0f, 2.0f, 2.0f});
    app.StepFrames(2);
    EXPECT_EQ(ImageY(), 10.0f);
    EXPECT_EQ(image->sprite, &available);
    EXPECT_EQ(image->transform().localScale(), Vector3::one());

    button->Click();
    EXPECT_EQ(clicks, 2);
    // One pulse for each of the two accepted clicks; becoming available again adds none.
    EXPECT_EQ(played().size(), 2u);
}

TEST_F(ActionButtonTest, TheDelayedTransitionWaitsGameTime) {
    engine::StartRoutine(*action, action->DelayedTransitionToWaiting(0.5f));
    // Eight frames make a full second of real time, twice the delay, yet with the scale at zero
    // none of it counts.
    engine::Time::SetTimeScale(0.0f);
    app.StepFrames(8);
    EXPECT_TRUE(action->isActionAvailable);
    engine::Time::SetTimeScale(1.0f);
    // Three frames are 0.375 s of the 0.5 s delay, and the fourth reaches it exactly.
    app.StepFrames(3);
    EXPECT_TRUE(action->isActionAvailable);
    app.StepFrames(1);
    EXPECT_FALSE(action->isActionAvailable);
    EXPECT_TRUE(waiting->active());
    // The transition can be started without a click, and then OnClicked stays silent.
    EXPECT_EQ(clicks, 0);
}

TEST_F(ActionButtonTest, ShowAndHideScaleThePanelsAndADisabledButtonIgnoresClicks) {
    action->Hide();
    app.StepFrames(1);  // 0.125 of 0.15 s
    // 0.15 has no exact binary form, so this check allows for rounding. The border is linear: 1 -
    // 0.8333 leaves about 0.167, while the circular ease of the button panel leaves only about
    // 0.014.
    EXPECT_FLOAT_EQ(borderPanel->transform().localScale().x, 1.0f - 0.125f / 0.15f);
    EXPECT_LT(buttonPanel->transform().localScale().x,
              borderPanel->transform().localScale().x);  // circular ease-out runs ahead
    app.StepFrames(1);
    EXPECT_EQ(buttonPanel->transform().localScale(), Vector3::zero());
    EXPECT_EQ(borderPanel->transform().localScale(), Vector3::zero());
    action->Show();
    app.StepFrames(1);
    EXPECT_GT(borderPanel->transform().localScale().x,
              buttonPanel->transform().localScale().x);  // circular ease-in starts slowly
    app.StepFrames(1);
    EXPECT_EQ(buttonPanel->transform().localScale(), Vector3::one());
    EXPECT_EQ(borderPanel->transform().localScale(), Vector3::one());

    action->SetEnabled(false);
    button->Click();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(action->isActionAvailable);
    action->SetEnabled(true);
    button->Click();
    // Exactly one more click shows that enabling again hooks the listener once, not twice.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
