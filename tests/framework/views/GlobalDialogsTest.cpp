/*
 * Runs the game's shared dialogs (confirmation, video offer, celebration and information) on the
 * project's object instead of in a scene. SetUp wires each dialog to a view, buttons and labels,
 * runs one step and sets the normal time scale to 2. The tests then show a dialog, click an answer
 * and check three things together: the time scale, the visibility and the order of the callback.
 * Callbacks write what they saw into calls, so the moment at which they ran can be checked
 * afterwards. Listener counts show that a dialog leaves nothing behind on a button that will be
 * used again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "framework/scenes/TimeManager.hpp"
#include "framework/services/AdsManager.hpp"
#include "framework/views/ButtonFeedback.hpp"
#include "framework/views/CelebrationView.hpp"
#include "framework/views/ConfirmationView.hpp"
#include "framework/views/InformationView.hpp"
#include "framework/views/RvButton.hpp"
#include "framework/views/RvConfirmationView.hpp"
#include "framework/views/SettingView.hpp"
#include "tests/framework/CompositionTestSupport.hpp"
#include "tests/framework/ViewTestSupport.hpp"

namespace {

using composition_test::FrameworkFixture;
using composition_test::Wants;
using viewtest::AddButton;
using viewtest::AddLabel;
using viewtest::kStep;

// The global dialogs on the project's object, as the game has them, with normal play at
// double speed so that "the default time scale" is told apart from 1.
class GlobalDialogsTest : public FrameworkFixture {
protected:
    // The components are created and wired inside the boot callback, and the step and the time
    // scale come after it, once the dialogs exist.
    void SetUp() override {
        BootProject([&](engine::SceneObject& root) {
            timeManager = &root.CreateChild("Time").AddComponent<TimeManager>();
            root.CreateChild("Ads").AddComponent<AdsManager>();
            engine::SceneObject& canvas = root.CreateChild("Canvas");
            canvas.AddComponent<engine::RectTransform>();
            canvas.AddComponent<engine::Canvas>();

            UIView& confirmationView = Dialog(canvas, "Confirmation");
            confirmation = &confirmationView.sceneObject().AddComponent<ConfirmationView>();
            confirmation->view = &confirmationView;
            yes = &AddButton(confirmationView.sceneObject(), "Yes");
            // This feedback listens to the button too, so the resting listener count of yes is 1,
            // while no, which has none, rests at 0.
            yesFeedback = &yes->sceneObject().AddComponent<ButtonFeedback>();
            yesFeedback->button = yes;
            confirmation->positiveButton = yes;
            confirmation->negativeButton = no = &AddButton(confirmationView.sceneObject(), "No");
            confirmation->titleText = &AddLabel(confirmationView.sceneObject(), "Title");
            confirmation->messageText = &AddLabel(confirmationView.sceneObject(), "Message");

            UIView& rvView = Dialog(canvas, "RvConfirmation");
            rvConfirmation = &rvView.sceneObject().AddComponent<RvConfirmationView>();
            rvConfirmation->view = &rvView;
            engine::SceneObject& watch = rvView.sceneObject().CreateChild("Watch");
            // The RvButton sits on the parent and reaches the real button through the feedback on
            // its child.
            rvButton = &watch.AddComponent<RvButton>();
            watchButton = &AddButton(watch, "Button");
            auto& watchFeedback = watchButton->sceneObject().AddComponent<ButtonFeedback>();
            watchFeedback.button = watchButton;
            // A click on the locked offer opens the NoVideo panel, which gives the test something
            // visible to check without a text template.
            watchFeedback.nonInteractableType = NonInteractableType::ShowView;
            noVideo = &viewtest::AddPanel(canvas, "NoVideo");
            watchFeedback.nonInteractableView = noVideo;
            rvButton->buttonFeedback = &watchFeedback;
            rvConfirmation->positiveButton = rvButton;
            rvConfirmation->negativeButton = close = &AddButton(rvView.sceneObject(), "Close");
            rvConfirmation->iconImage =
                &rvView.sceneObject().CreateChild("Icon").AddComponent<engine::Image>();
            rvConfirmation->titleText = &AddLabel(rvView.sceneObject(), "Title");
            rvConfirmation->messageText = &AddLabel(rvView.sceneObject(), "Message");

            UIView& celebrationView = Dialog(canvas, "Celebration");
            celebration = &celebrationView.sceneObject().AddComponent<CelebrationView>();
            celebration->view = &celebrationView;
            celebration->positiveButton = claim = &AddButton(celebrationView.sceneObject(), "Ok");
            celebration->titleText = &AddLabel(celebrationView.sceneObject(), "Title");
            celebration->messageText = &AddLabel(celebrationView.sceneObject(), "Message");
            celebration->celebrationParticle = &celebrationView.sceneObject()
                                                    .CreateChild("Confetti")
                                                    .AddComponent<engine::ParticleSystem>();

            UIView& informationView = Dialog(canvas, "Information");
            information = &informationView.sceneObject().AddComponent<InformationView>();
            information->view = &informationView;
            information->descriptionText = &AddLabel(informationView.sceneObject(), "Text");
        });
        app.Step(kStep);
        // Run after the first step, so the dialogs have started at the ordinary scale. From here
        // on 2 is the value to which a resume has to return.
        timeManager->UpdateTimescale(2.0f);
        // Leaves the log to the test itself, so that Problems holds only what the test caused.
        log.Clear();
    }

    // The name matters beyond lookup: it is the object name that the refusal messages quote. The
    // flag makes the view begin hidden, so showing it is a visible change.
    UIView& Dialog(engine::SceneObject& canvas, const std::string& name) {
        UIView& view = viewtest::AddPanel(canvas, name);
        view.hideAtStart = true;
        return view;
    }
    float Scale() const { return engine::Time::timeScale(); }
    // Steps whole frames until the duration is covered, so a duration that is not a multiple of
    // kStep is rounded up, and zero runs no frame.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) app.Step(kStep);
    }
    // What a callback saw: the time scale and whether its dialog was hidden.
    std::string Saw(const UIView& view) const {
        return "scale " + std::to_string(static_cast<int>(Scale())) +
               (view.IsHidden() ? ", hidden" : ", shown");
    }

    TimeManager* timeManager = nullptr;
    ConfirmationView* confirmation = nullptr;
    engine::Button* yes = nullptr;
    ButtonFeedback* yesFeedback = nullptr;
    engine::Button* no = nullptr;
    RvConfirmationView* rvConfirmation = nullptr;
    RvButton* rvButton = nullptr;
    engine::Button* watchButton = nullptr;
    UIView* noVideo = nullptr;
    engine::Button* close = nullptr;
    CelebrationView* celebration = nullptr;
    engine::Button* claim = nullptr;
    InformationView* information = nullptr;
    // Filled by the callbacks in the order in which they run.
    std::vector<std::string> calls;
};

TEST_F(GlobalDialogsTest, EveryDialogReachesTheScenesThroughTheProjectContext) {
    Wants<ConfirmationView>* a = nullptr;
    Wants<CelebrationView>* b = nullptr;
    Wants<RvConfirmationView>* c = nullptr;
    Wants<InformationView>* d = nullptr;
    Wants<AdsManager>* e = nullptr;
    LoadScene("Menu", {}, [&](engine::Scene& scene) {
        engine::SceneObject& user = scene.CreateObject("User");
        a = &user.AddComponent<Wants<ConfirmationView>>();
        b = &user.AddComponent<Wants<CelebrationView>>();
        c = &user.AddComponent<Wants<RvConfirmationView>>();
        d = &user.AddComponent<Wants<InformationView>>();
        e = &user.AddComponent<Wants<AdsManager>>();
    });
    // Comparing pointers proves that the scene receives the project's own dialog and not a second
    // instance.
    EXPECT_EQ(a->got, confirmation);
    EXPECT_EQ(b->got, celebration);
    EXPECT_EQ(c->got, rvConfirmation);
    EXPECT_EQ(d->got, information);
    // The fixture keeps no pointer to the ads manager, so this can only ask that one was found.
    EXPECT_NE(e->got, nullptr);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(GlobalDialogsTest, TheConfirmationPausesAndEachAnswerHidesResumesAndThenCallsBack) {
    // The false hides the negative button, which leaves a dialog with a single answer.
    confirmation->ShowConfirmation(
        "Quit?", "Your run is lost.", false,
        [&] { calls.push_back("yes: " + Saw(*confirmation->view)); },
        [&] { calls.push_back("no"); });
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_FALSE(confirmation->view->IsHidden());
    EXPECT_EQ(confirmation->titleText->text, "Quit?");
    EXPECT_EQ(confirmation->messageText->text, "Your run is lost.");
    EXPECT_FALSE(no->sceneObject().active());
    Run(kStep);
    ASSERT_TRUE(yes->Click());
    // The callback already sees scale 2 and a hidden view, so a game that opens another dialog
    // from its callback is not paused or hidden over by the first one.
    EXPECT_EQ(calls, std::vector<std::string>{"yes: scale 2, hidden"});
    // Only the dialog's own listeners go: the button keeps its feedback.
    EXPECT_EQ(yes->OnClick.Count(), 1);
    // The negative listener is gone as well, though the other button was clicked; otherwise its
    // old callback would fire at the next dialog.
    EXPECT_EQ(no->OnClick.Count(), 0);

    calls.clear();
    // The positive callback is empty this time. The text differs too, and the negative button has
    // to come back after the previous call hid it.
    confirmation->ShowConfirmation("Leave?", "", true, {},
                                   [&] { calls.push_back("no: " + Saw(*confirmation->view)); });
    EXPECT_TRUE(no->sceneObject().active());
    Run(kStep);
    ASSERT_TRUE(no->Click());
    EXPECT_EQ(calls, std::vector<std::string>{"no: scale 2, hidden"});
    EXPECT_EQ(yes->OnClick.Count(), 1);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(GlobalDialogsTest, TheVideoOfferPausesNeverRewardsAndClosesThroughItsNegativeButton) {
    engine::Sprite coins{"Coins"};
    rvConfirmation->ShowConfirmation(
        "More coins", "Watch a video for 50 coins.", &coins, "ExtraCoins",
        [&] { calls.push_back("rewarded"); },
        [&] { calls.push_back("closed: " + Saw(*rvConfirmation->view)); });
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(rvConfirmation->iconImage->sprite, &coins);
    EXPECT_EQ(rvConfirmation->titleText->text, "More coins");
    // Both fields receive the same string, the one passed as the placement.
    EXPECT_EQ(rvButton->placementName, "ExtraCoins");
    EXPECT_EQ(rvButton->placementId, "ExtraCoins");
    // The dialog subscribes to the reward when it opens, which is the listener that has to be gone
    // after closing.
    EXPECT_EQ(rvButton->OnRewarded.Count(), 1);
    Run(kStep);

    // The video is never available: the click only gives the locked feedback.
    ASSERT_TRUE(noVideo->IsHidden());
    ASSERT_TRUE(watchButton->Click());
    EXPECT_FALSE(noVideo->IsHidden());
    // A full second passes to show that the dialog neither closes nor resumes by itself after the
    // locked click.
    Run(1.0f);
    EXPECT_FALSE(rvConfirmation->view->IsHidden());
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_TRUE(calls.empty());

    ASSERT_TRUE(close->Click());
    EXPECT_EQ(calls, std::vector<std::string>{"closed: scale 2, hidden"});
    // Closing drops the reward listener too. Left in place, it would pile up with each offer and
    // reward an old one.
    EXPECT_EQ(rvButton->OnRewarded.Count(), 0);
    EXPECT_EQ(close->OnClick.Count(), 0);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(GlobalDialogsTest, TheCelebrationLeavesTheTimeScaleButClosingRestoresTheDefault) {
    // The scale is compared with 2 right after the call, because this dialog, unlike the
    // confirmation, does not pause.
    celebration->ShowCelebration("Level up!", "You reached level 3.",
                                 [&] { calls.push_back("ok: " + Saw(*celebration->view)); });
    EXPECT_EQ(Scale(), 2.0f);
    EXPECT_TRUE(celebration->celebrationParticle->isPlaying());
    EXPECT_EQ(celebration->messageText->text, "You reached level 3.");
    Run(kStep);
    ASSERT_TRUE(claim->Click());
    EXPECT_EQ(calls, std::vector<std::string>{"ok: scale 2, hidden"});

    // Something else paused the game: closing the celebration resumes it all the same.
    timeManager->PauseGame();
    // An empty callback is allowed: the click below still has to hide, resume and unhook.
    celebration->ShowCelebration("Unlocked", "", {});
    // Showing leaves the pause alone; only closing changes the scale.
    EXPECT_EQ(Scale(), 0.0f);
    Run(kStep);
    ASSERT_TRUE(claim->Click());
    EXPECT_EQ(Scale(), 2.0f);
    EXPECT_EQ(claim->OnClick.Count(), 0);
}

TEST_F(GlobalDialogsTest, TheInformationHidesAfterItsUnscaledDurationAndEveryTimerHides) {
    // With the game paused, a timer on game time would never end, so the hiding below proves that
    // it uses unscaled time.
    timeManager->PauseGame();
    viewtest::EventLog events;
    events.Watch(*information->view);
    events.Restart();
    information->Show("Saved", 2.0f);
    EXPECT_EQ(information->descriptionText->text, "Saved");
    Run(1.0f);
    // Shown again at 1 s, while the first timer has another second to run.
    information->Show("Saved again", 2.0f);
    Run(1.0f);
    EXPECT_TRUE(information->view->IsHidden());  // the first timer, though shown again since
    // Reaches 3.5 s, past the end of the second timer at 3 s.
    Run(1.5f);
    // The recorded times share an offset of 0.25 s: the texts shown at 0 and 1 s read 0.25 and
    // 1.25, and the timers ending at 2 and 3 s read 2.25 and 3.25. The second timer reports a hide
    // even though the view is hidden already.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"showed@0.25", "showed@1.25", "hidden@2.25",
                                                      "hidden@3.25"}));
    EXPECT_EQ(Scale(), 0.0f);
}

TEST_F(GlobalDialogsTest, ADialogWithoutItsPartsRefusesToShowAndLeavesTheGameRunning) {
    // A different part is missing in each dialog, yet both messages name all three required parts,
    // so the text alone does not tell which one is unset.
    confirmation->view = nullptr;
    rvConfirmation->negativeButton = nullptr;
    confirmation->ShowConfirmation("Quit?", "", true, {}, {});
    rvConfirmation->ShowConfirmation("More", "", nullptr, "Revive", {}, {});
    // The check comes before any effect: a pause without a visible dialog would leave the player
    // with no way to resume.
    EXPECT_EQ(Scale(), 2.0f);
    // Still only the feedback; the refused call added no listener.
    EXPECT_EQ(yes->OnClick.Count(), 1);
    EXPECT_EQ(Problems(),
              (std::vector<std::string>{
                  "ConfirmationView on 'Confirmation': view, positiveButton or negativeButton is "
                  "not set.",
                  "RvConfirmationView on 'RvConfirmation': view, positiveButton or "
                  "negativeButton is not set."}));
}

}  // namespace
