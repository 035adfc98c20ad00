/*
 * Runs tutorial steps and step sequences in a live scene and checks their timing, order and
 * messages. A test adds its objects through Load's callback or to the loaded scene, starts a step
 * or sequence, and moves time on by hand with Advance or StepFrames. Completion has two moments:
 * the request (CompleteStep, an acknowledged dialogue or a click) and the notice, which follows
 * after the step's delay, one second unless a test sets another. Assertions placed between the two
 * tell which effects belong to which. The fixture's journal records the order of callbacks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/SignalBus.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "tests/tutorial/TutorialTestSupport.hpp"
#include "tutorial/FtueSequence.hpp"
#include "tutorial/FtueStartAttackStep.hpp"
#include "tutorial/FtueStep.hpp"
#include "tutorial/FtueStepDialogue.hpp"
#include "tutorial/FtueStepFocusWorldObject.hpp"
#include "tutorial/FtueStepFocusedButton.hpp"

namespace {

using tutorial_test::kStep;
using tutorial_test::TutorialFixture;

// A step the test completes by hand.
class ProbeStep : public FtueStep {};

class FtueSequenceTest : public TutorialFixture {
protected:
    FtueSequence& Sequence(engine::Scene& scene, const std::string& name) {
        return scene.CreateObject(name).AddComponent<FtueSequence>();
    }
    // Appends the new step to ftueSteps, so the order of these calls is the order in which the
    // sequence runs the steps.
    template <class Step>
    Step& AddStep(FtueSequence& sequence, const std::string& name) {
        auto& step = sequence.sceneObject().CreateChild(name).AddComponent<Step>();
        sequence.ftueSteps.emplace_back(step);
        return step;
    }
    // Types out (0.5 s, a frame's wait per character at most beyond it) and acknowledges the
    // dialogue that shows.
    void Acknowledge() {
        // At 0.0625 s a frame this is 12 frames: 8 for the typing and 4 to spare. A failed ASSERT
        // leaves only this helper, so the click is skipped while the calling test runs on.
        Advance(0.75f);
        ASSERT_TRUE(dialogue->WaitsForAcknowledgement());
        dialogue->OnClick();
    }
    // Tests compare the whole vector, so an extra or missing callback fails just as a wrong order
    // does.
    std::vector<std::string> journal;
};

TEST_F(FtueSequenceTest, DialogueStepsFollowOneAnotherASecondAfterEachAcknowledgement) {
    FtueSequence* sequence = nullptr;
    engine::SceneObject* hidden = nullptr;
    // Load runs this callback before it returns, so the pointers captured by reference are set by
    // the time the test uses them.
    Load([&](engine::Scene& scene) {
        sequence = &Sequence(scene, "Intro");
        for (const char* text : {"one", "two", "three"})
            AddStep<FtueStepDialogue>(*sequence, text).instructions = text;
        hidden = &scene.CreateObject("FightButton");
        sequence->turnOffDuringSequence.emplace_back(*hidden);
    });
    int completions = 0;
    sequence->OnSequenceCompleted.Add([&](FtueSequence*) {
        ++completions;
        // Notes the button's state at the moment of the notice; once Advance returns, the button
        // is shown again and the difference is gone.
        journal.push_back(std::string("completed, button ") +
                          (hidden->active() ? "shown" : "hidden"));
    });
    sequence->StartSequence();
    EXPECT_FALSE(hidden->active());
    EXPECT_TRUE(sequence->IsActive());
    Acknowledge();
    EXPECT_EQ(sequence->currentStepIndex, 0);
    // 15 frames make 0.9375 s, still short of the delay, and the two below bring it to 1.0625 s.
    // Checking a frame to either side keeps the test from depending on which update handles the
    // exact second.
    Advance(1.0f - kStep);
    EXPECT_EQ(sequence->currentStepIndex, 0);
    Advance(2 * kStep);
    EXPECT_EQ(sequence->currentStepIndex, 1);
    // Only the first letter of "two" is typed, which shows that the second dialogue has just
    // started and from the beginning of its text.
    EXPECT_EQ(dialogue->dialogueText->text, "t");
    Acknowledge();
    Advance(1.0f + kStep);
    Acknowledge();
    Advance(1.0f + kStep);
    EXPECT_EQ(completions, 1);
    // The notice goes out while the objects are still off, and the restore comes after it: the
    // next check finds the button back.
    EXPECT_EQ(journal, (std::vector<std::string>{"completed, button hidden"}));
    EXPECT_TRUE(hidden->active());
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_FALSE(sequence->IsRunning());
    EXPECT_TRUE(gameManager->SceneInputAllowed());
}

TEST_F(FtueSequenceTest, ANoughtDelayCompletesInsideTheRequestAndTheObjectsReturnAtTheRequest) {
    FtueSequence* sequence = nullptr;
    ProbeStep* first = nullptr;
    ProbeStep* second = nullptr;
    engine::SceneObject* hint = nullptr;
    Load([&](engine::Scene& scene) {
        sequence = &Sequence(scene, "Quick");
        first = &AddStep<ProbeStep>(*sequence, "First");
        second = &AddStep<ProbeStep>(*sequence, "Second");
        hint = &scene.CreateObject("Hint");
    });
    first->delayToComplete = 0.0005f;  // truncates to 0 ms
    second->turnOffDuringStep.emplace_back(*hint);
    second->OnStarted.Add([&](FtueStep*) { journal.push_back("second started"); });
    sequence->StartSequence();
    // With no delay the whole chain runs inside this call: the first step completes, the sequence
    // moves on and the second step starts, all before control returns. That is why "returned"
    // comes last in the journal.
    first->CompleteStep();
    journal.push_back("returned");
    EXPECT_EQ(journal, (std::vector<std::string>{"second started", "returned"}));
    EXPECT_FALSE(hint->active());
    EXPECT_TRUE(second->IsRunning());
    // This step keeps the default delay, so its two moments can be told apart: the hint is back at
    // once, while the step runs on for another second.
    second->CompleteStep();
    EXPECT_TRUE(hint->active());  // at the request, a second before the notice
    EXPECT_TRUE(second->IsRunning());
    Advance(1.0f + kStep);
    EXPECT_FALSE(second->IsRunning());
}

TEST_F(FtueSequenceTest, SkipToAbandonsTheCurrentStepAndItsLaterCompletionIsIgnored) {
    FtueSequence* sequence = nullptr;
    std::vector<ProbeStep*> steps;
    ProbeStep* stranger = nullptr;
    Load([&](engine::Scene& scene) {
        sequence = &Sequence(scene, "Bag");
        for (int i = 1; i <= 4; ++i)
            steps.push_back(&AddStep<ProbeStep>(*sequence, "Step" + std::to_string(i)));
        // Sits on an object of its own and is not added to ftueSteps, which makes it a step the
        // sequence does not know.
        stranger = &scene.CreateObject("Stranger").AddComponent<ProbeStep>();
    });
    // Without a delay each CompleteStep below takes full effect before it returns, so the test
    // needs no Advance.
    for (ProbeStep* step : steps) step->delayToComplete = 0.0f;
    sequence->StartSequence();
    sequence->SkipTo(steps[3]);
    EXPECT_EQ(sequence->currentStepIndex, 3);
    EXPECT_TRUE(steps[0]->IsRunning());  // left as it was
    // The abandoned step can still finish. If the sequence took this for the current step's
    // completion, it would move past index 3, the last one, and end.
    steps[0]->CompleteStep();
    EXPECT_EQ(sequence->currentStepIndex, 3);
    EXPECT_TRUE(sequence->IsRunning());

    // A refused skip logs both names and leaves the step at index 3 current, so that step can
    // still finish the sequence below.
    sequence->SkipTo(stranger);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "FtueSequence 'Bag' cannot skip to 'Stranger': not one of its steps."));
    EXPECT_EQ(sequence->currentStepIndex, 3);
    // Index 3 is the last of the four, so the sequence ends here although the steps at 1 and 2
    // were not started.
    steps[3]->CompleteStep();
    EXPECT_FALSE(sequence->IsRunning());
}

TEST_F(FtueSequenceTest, AnEmptySequenceLogsAndStaysIdle) {
    FtueSequence* sequence = nullptr;
    Load([&](engine::Scene& scene) { sequence = &Sequence(scene, "Empty"); });
    // With no step to run, the start names the sequence's object in the log and leaves the
    // sequence idle, so it cannot hold up others.
    sequence->StartSequence();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FtueSequence 'Empty' has no steps."));
    EXPECT_FALSE(sequence->IsRunning());
}

TEST_F(FtueSequenceTest, TwoSequencesStartedTogetherRunOneAfterTheOther) {
    FtueSequence* a = nullptr;
    FtueSequence* b = nullptr;
    FtueSequence* c = nullptr;
    Load([&](engine::Scene& scene) {
        a = &Sequence(scene, "A");
        AddStep<FtueStepDialogue>(*a, "A1").instructions = "first";
        b = &Sequence(scene, "B");
        AddStep<FtueStepDialogue>(*b, "B1").instructions = "second";
        c = &Sequence(scene, "C");
        AddStep<FtueStepDialogue>(*c, "C1").instructions = "third";
    });
    for (FtueSequence* s : {a, b, c})
        s->OnSequenceCompleted.Add(
            [this](FtueSequence* done) { journal.push_back(done->sceneObject().name()); });
    // A gets the overlay at once. B and C start in the same frame and queue behind it in the order
    // of these calls, because all three share one dialogue.
    a->StartSequence();
    b->StartSequence();
    c->StartSequence();
    // A started sequence whose turn has not come is waiting, not active.
    EXPECT_TRUE(b->IsWaiting());
    EXPECT_FALSE(b->IsActive());
    Acknowledge();
    // The text stays in the label after the click, so it tells whose dialogue was just
    // acknowledged.
    EXPECT_EQ(dialogue->dialogueText->text, "first");
    Advance(1.0f + kStep);
    EXPECT_EQ(journal, (std::vector<std::string>{"A"}));
    EXPECT_TRUE(b->IsActive());
    Acknowledge();
    EXPECT_EQ(dialogue->dialogueText->text, "second");
    Advance(1.0f + kStep);
    Acknowledge();
    EXPECT_EQ(dialogue->dialogueText->text, "third");
    Advance(1.0f + kStep);
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B", "C"}));
}

// A follow-up that a completion starts (the menu's hand lessons) takes the mask before the
// sequences that were already waiting, and they run after it in their order.
TEST_F(FtueSequenceTest, ASequenceStartedOnACompletionGoesBeforeThoseWaiting) {
    FtueSequence* a = nullptr;
    FtueSequence* b = nullptr;
    FtueSequence* follow = nullptr;
    Load([&](engine::Scene& scene) {
        a = &Sequence(scene, "A");
        AddStep<FtueStepDialogue>(*a, "A1").instructions = "first";
        b = &Sequence(scene, "B");
        AddStep<FtueStepDialogue>(*b, "B1").instructions = "later";
        follow = &Sequence(scene, "Follow");
        AddStep<FtueStepDialogue>(*follow, "F1").instructions = "next";
    });
    for (FtueSequence* s : {a, b, follow})
        s->OnSequenceCompleted.Add(
            [this](FtueSequence* done) { journal.push_back(done->sceneObject().name()); });
    // Starts the follow-up from inside A's notice, when B is already queued. Plain order of
    // arrival would give A, B, Follow; the journal at the end must read A, Follow, B.
    a->OnSequenceCompleted.Add([follow](FtueSequence*) { follow->StartSequence(); });
    a->StartSequence();
    b->StartSequence();
    Acknowledge();
    Advance(1.0f + kStep);
    EXPECT_TRUE(follow->IsActive());
    EXPECT_TRUE(b->IsWaiting());
    Acknowledge();
    EXPECT_EQ(dialogue->dialogueText->text, "next");
    Advance(1.0f + kStep);
    EXPECT_TRUE(b->IsActive());
    Acknowledge();
    EXPECT_EQ(dialogue->dialogueText->text, "later");
    Advance(1.0f + kStep);
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "Follow", "B"}));
}

TEST_F(FtueSequenceTest, AStepDestroyedDuringItsCompletionWaitNeverCompletes) {
    ProbeStep* step = nullptr;
    Load([&](engine::Scene& scene) {
        step = &scene.CreateObject("Step").AddComponent<ProbeStep>();
    });
    int notices = 0;
    step->OnCompleted.Add([&](FtueStep*) { ++notices; });
    step->StartStep();
    step->CompleteStep();
    // The request has been made and its one-second wait is under way when the object goes. From
    // here the test must not touch step and reads only its own counter.
    engine::Destroy(&step->sceneObject());
    // Twice the default delay, so a notice that outlived the object would have arrived by now.
    Advance(2.0f);
    EXPECT_EQ(notices, 0);
}

// The focus lands on the spot only with both a rect and a target. A rect without a target gives no
// focus, and without a rect the dialogue takes it, target or not. A complete button moves the
// completion from the acknowledgement to its own click.
TEST_F(FtueSequenceTest, TheWorldObjectStepFocusesAndCompletesByItsSettings) {
    struct Case {
        bool rect;
        bool target;
        bool completeButton;
        const char* focus;  // what the hole shows after the start
        bool ackCompletes;
    };
    const Case cases[] = {
        {true, true, false, "spot", true},      {true, false, false, "none", true},
        {false, true, false, "dialogue", true}, {false, false, false, "dialogue", true},
        {true, true, true, "spot", false},      {false, false, true, "dialogue", false},
    };
    engine::Scene& scene = Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.focus) + (c.rect ? " rect" : "") + (c.target ? " target" : "") +
                     (c.completeButton ? " button" : ""));
        auto* step = &scene.CreateObject("Warning").AddComponent<FtueStepFocusWorldObject>();
        step->instructions = "Look";
        engine::RectTransform* spot =
            &Rect(scene.CreateObject("SpotParent"), "Spot", {}, {80.0f, 80.0f});
        engine::Button* done = &ScreenButton(scene, "Done", {0.0f, 600.0f}, {100.0f, 100.0f});
        if (c.rect) step->rectToUse = spot;
        if (c.target) step->targetObject = scene.CreateObject("Lane").transform();
        if (c.completeButton) step->completeButton = done;
        step->delayToComplete = 0.0f;
        step->StartStep();
        const engine::RectTransform* focused = mask->CurrentFocusedTarget();
        // Turns the pointer into the table's word, so a failure prints what had the focus. The
        // expected side is a std::string, which makes this a comparison of characters and not of
        // addresses.
        EXPECT_EQ(focused == spot                       ? "spot"
                  : focused == dialogue->DialogueRect() ? "dialogue"
                  : focused                             ? "other"
                                                        : "none",
                  std::string(c.focus));
        Acknowledge();
        // With no delay, a step completed by the acknowledgement has already stopped here; one
        // with a complete button must still run.
        EXPECT_EQ(step->IsRunning(), !c.ackCompletes);
        if (c.completeButton) {
            done->Click();
            EXPECT_FALSE(step->IsRunning());
            EXPECT_EQ(mask->CurrentFocusedTarget(), nullptr);
        }
        // All cases share one overlay, so the focus is dropped here and cannot pass for the next
        // case's result.
        mask->StopFocus();
    }
}

TEST_F(FtueSequenceTest, TheFixedButtonStepHighlightsAfterThreeFramesAndCompletesOnce) {
    FtueStepFocusedButton* step = nullptr;
    engine::Button* fight = nullptr;
    Load([&](engine::Scene& scene) {
        fight = &ScreenButton(scene, "Fight", {0.0f, -800.0f}, {360.0f, 130.0f});
        // Starts hidden, so the check after StartStep proves that the step itself shows the
        // button.
        fight->sceneObject().SetActive(false);
        step = &scene.CreateObject("TapFight").AddComponent<FtueStepFocusedButton>();
        step->button = fight;
        step->deactivateOriginalButton = true;
        step->handDirection = {0.0f, 1.0f};
    });
    int fights = 0;
    int notices = 0;
    fight->OnClick.Add([&] { ++fights; });
    step->OnCompleted.Add([&](FtueStep*) { ++notices; });
    step->StartStep();
    EXPECT_TRUE(fight->sceneObject().active());
    // The highlight comes on the third frame after the start, so after two there must be none yet.
    app->StepFrames(2);
    EXPECT_EQ(mask->HighlightedRect(), nullptr);
    app->StepFrames(1);
    engine::RectTransform* copy = mask->HighlightedRect();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(fight->sceneObject().active());
    // The copy stands in for the original, which is switched off. A click on it must reach the
    // original's OnClick, where the counter listens, and bring the original back.
    copy->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(fights, 1);
    EXPECT_TRUE(fight->sceneObject().active());
    // Called while the completion from the click is still waiting out its delay; there must still
    // be only one notice.
    step->UpdateStepStatus();
    Advance(1.0f + kStep);
    EXPECT_EQ(notices, 1);
}

TEST_F(FtueSequenceTest, TheStartAttackStepStartsTheFightAsTheButtonWould) {
    FtueStartAttackStep* step = nullptr;
    Load(
        [&](engine::Scene& scene) {
            step = &scene.CreateObject("Attack").AddComponent<FtueStartAttackStep>();
        },
        [](engine::Context& c) {
            // The signal has to be declared in the scene's container for the step to fire it and
            // the test to connect to it.
            c.DeclareSignal<CombatSignals::InventoryModificationCompleted>();
        });
    int fights = 0;
    engine::ScopedConnection fight =
        app->scenes()
            .activeScene()
            ->FindComponent<engine::SceneContext>()
            ->context()
            .signalBus()
            .Connect<CombatSignals::InventoryModificationCompleted>(
                [&](const CombatSignals::InventoryModificationCompleted& s) {
                    // Counts only a signal without inventory data, so one that carried data would
                    // leave the count at 0 and fail the test.
                    if (!s.InventoryData) ++fights;
                });
    step->StartStep();
    app->StepFrames(2);
    EXPECT_EQ(fights, 0);
    // The signal goes out on the third frame, but the step keeps running until its completion
    // delay has passed.
    app->StepFrames(1);
    EXPECT_EQ(fights, 1);
    EXPECT_TRUE(step->IsRunning());
    Advance(1.0f + kStep);
    EXPECT_FALSE(step->IsRunning());
}

}  // namespace
