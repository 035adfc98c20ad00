/*
 * Exercises the button that offers a reward for a video, in a setting where the video is never
 * available. Start builds the offer with its parts in the opposite state to the one expected, so
 * that a change can only come from the component. Init then shows the button, hides the cancel
 * button and brings that one back after a delay, while each frame puts the unavailable look back.
 * Events are collected in calls, and listener counts on the cancel button show whether the
 * component is still attached to it.
 */
#include "framework/views/RvButton.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "framework/services/AdsManager.hpp"
#include "tests/framework/CompositionTestSupport.hpp"
#include "tests/framework/ViewTestSupport.hpp"

namespace {

using composition_test::FrameworkFixture;
using viewtest::AddButton;
using viewtest::kStep;

class RvButtonTest : public FrameworkFixture {
protected:
    // An offer's button with both panels and a cancel button, in a scene of its own.
    void Start(bool autoInit) {
        // The ads manager lives on the project's object, so it is there before the battle scene
        // loads.
        BootProject([&](engine::SceneObject& root) {
            ads = &root.CreateChild("Ads").AddComponent<AdsManager>();
        });
        LoadScene("Battle", {}, [&](engine::Scene& scene) {
            engine::SceneObject& canvas = viewtest::AddRootCanvas(scene);
            engine::SceneObject& offer = canvas.CreateChild("ReviveOffer");
            rv = &offer.AddComponent<RvButton>();
            // With true the component runs Init by itself at the start; with false the test
            // decides when, and how often.
            rv->autoInit = autoInit;
            rv->hideOnRewarded = true;
            rv->canCancelReward = true;
            engine::Button& watch = AddButton(offer, "Watch");
            // Inactive at first, so that finding it active later proves that Init showed it. The
            // two panels below are likewise set the wrong way round.
            watch.sceneObject().SetActive(false);
            feedback = &watch.sceneObject().AddComponent<ButtonFeedback>();
            feedback->button = &watch;
            feedback->nonInteractableTextPrefab = &kLockedText;
            rv->buttonFeedback = feedback;
            engine::Button& cancel = AddButton(offer, "NoThanks");
            auto& cancelFeedback = cancel.sceneObject().AddComponent<ButtonFeedback>();
            cancelFeedback.button = &cancel;
            rv->cancelButton = &cancelFeedback;
            available = &offer.CreateChild("Available");
            unavailable = &offer.CreateChild("Unavailable");
            unavailable->SetActive(false);
            rv->rewardAvailablePanel = available;
            rv->rewardUnavailablePanel = unavailable;
        });
        // Subscribed after the scene has loaded, so events raised during loading would not be
        // collected.
        rv->OnClicked.Add([&] { calls.push_back("clicked"); });
        rv->OnRewarded.Add([&](const std::string& placement) { calls.push_back(placement); });
        rv->OnCancelled.Add([&] { calls.push_back("cancelled"); });
        engine::Time::SetTimeScale(0.0f);  // the offers show over a paused game
    }
    engine::SceneObject& Cancel() const { return rv->CancelButton()->sceneObject(); }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) app.Step(kStep);
    }

    static inline const engine::ObjectTemplate kLockedText{
        "LockedText", [](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>();
            root.AddComponent<engine::TextLabel>();
        }};

    AdsManager* ads = nullptr;
    RvButton* rv = nullptr;
    ButtonFeedback* feedback = nullptr;
    engine::SceneObject* available = nullptr;
    engine::SceneObject* unavailable = nullptr;
    std::vector<std::string> calls;
};

TEST_F(RvButtonTest, TheButtonLooksUnavailableEveryFrameAndAClickOnlyGivesTheLockedFeedback) {
    Start(true);
    EXPECT_TRUE(feedback->sceneObject().active());  // Init ran at the start
    EXPECT_FALSE(Cancel().active());
    EXPECT_FALSE(available->active());
    EXPECT_TRUE(unavailable->active());
    EXPECT_FALSE(feedback->IsClickable());

    // Both are forced to the available look, and a single frame has to undo them.
    feedback->SetClickable(true);
    available->SetActive(true);
    Run(kStep);
    EXPECT_FALSE(feedback->IsClickable());
    EXPECT_FALSE(available->active());

    ASSERT_TRUE(feedback->Button()->Click());
    // The locked text has appeared, so the click did arrive; the empty list below is not the
    // result of a lost click.
    EXPECT_NE(feedback->sceneObject().GetComponentInChildren<engine::TextLabel>(), nullptr);
    Run(5.0f);
    EXPECT_EQ(calls, std::vector<std::string>{});
}

TEST_F(RvButtonTest, TheCancelButtonShowsAfterItsUnscaledDelayAndCancelsOncePerClick) {
    Start(false);
    rv->Init();
    EXPECT_FALSE(Cancel().active());
    // The delay is 5 s: at 4.75 s the button is still hidden, and the next step brings it. The
    // clock is stopped, so this is unscaled time.
    Run(4.75f);
    EXPECT_FALSE(Cancel().active());
    Run(kStep);
    EXPECT_TRUE(Cancel().active());

    ASSERT_TRUE(rv->CancelButton()->Button()->Click());
    EXPECT_EQ(calls, std::vector<std::string>{"cancelled"});
    EXPECT_FALSE(Cancel().active());

    // Every offer inits its button again; the cancel still reports once.
    rv->Init();
    Run(1.0f);
    // A second Init before the delay has passed, as when an offer is shown twice in a row. The one
    // report per click shows that listeners do not stack up.
    rv->Init();
    Run(5.0f);
    ASSERT_TRUE(Cancel().active());
    ASSERT_TRUE(rv->CancelButton()->Button()->Click());
    EXPECT_EQ(calls, (std::vector<std::string>{"cancelled", "cancelled"}));
}

// Both flags are needed for the cancel button to be managed, so each is switched off in turn with
// the other on.
TEST_F(RvButtonTest, WithoutHideOnRewardedOrCancellingTheCancelButtonIsLeftAlone) {
    Start(false);
    rv->hideOnRewarded = false;
    rv->Init();
    Run(6.0f);
    EXPECT_TRUE(Cancel().active());

    rv->hideOnRewarded = true;
    rv->canCancelReward = false;
    rv->Init();
    Run(6.0f);
    EXPECT_TRUE(Cancel().active());
    // The count covers both calls of Init: neither of them attached the component to the button.
    EXPECT_EQ(rv->CancelButton()->Button()->OnClick.Count(), 1);  // its feedback only
}

TEST_F(RvButtonTest, ADestroyedButtonStopsListeningToTheCancelButtonThatStays) {
    Start(false);
    rv->Init();
    Run(6.0f);
    engine::Button* cancel = rv->CancelButton()->Button();
    // One listener is the button's feedback and the other is the component under test.
    ASSERT_EQ(cancel->OnClick.Count(), 2);
    // Only the component goes; its object and the cancel button stay, so a listener left behind
    // would point to a destroyed component. The step gives the removal time to happen.
    engine::Destroy(rv);
    Run(kStep);
    EXPECT_EQ(cancel->OnClick.Count(), 1);  // its feedback only
    // The remaining listener has to cope with a click after the component is gone.
    cancel->Click();
}

TEST_F(RvButtonTest, ThePlacementIsRememberedByNameWithOrdinalEquality) {
    Start(false);
    rv->SetPlacement("Revive");
    EXPECT_EQ(rv->placementName, "Revive");
    EXPECT_EQ(rv->placementId, "Revive");
    ads->SetActivePlacement("Revive");
    EXPECT_TRUE(ads->IsActivePlacement("Revive"));
    // Names are compared character by character, so a different case or a trailing space makes
    // another placement.
    EXPECT_FALSE(ads->IsActivePlacement("revive"));
    EXPECT_FALSE(ads->IsActivePlacement("Revive "));
}

}  // namespace
