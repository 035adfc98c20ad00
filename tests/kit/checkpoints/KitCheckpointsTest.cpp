/*
 * Checks two ways in which a level's checkpoints drive the scene: a controller that moves the view
 * between virtual cameras by changing their priorities, and trigger zones that complete goals.
 * Both fixtures build their scene inside LoadDemo, and the tests then fire a signal, raise a
 * zone's event or call the component directly and read the resulting state. The camera tests also
 * step the game and log what happened together with the frame number, so one list comparison
 * covers order and timing. The goal tests work on checkpoint data owned by the fixture, which the
 * controller, the zone goals and the event sender all point to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/Time.hpp"
#include "kit/checkpoints/CameraCheckpointController.hpp"
#include "kit/checkpoints/CheckpointsBehaviorBase.hpp"
#include "kit/checkpoints/CheckpointsEventSender.hpp"
#include "kit/checkpoints/TriggerCheckpoint.hpp"
#include "kit/zones/TriggerBase.hpp"
#include "tests/kit/DemoSceneSupport.hpp"
#include "tutorial/Checkpoint.hpp"
#include "tutorial/CheckpointController.hpp"

namespace {

using demo_test::DemoFixture;
using demo_test::kStep;

// An overview idle camera (priority 10), the follow camera as default (priority 10, following
// the player) and a dynamic one (priority 0), under one controller.
class CameraCheckpointTest : public DemoFixture {
protected:
    CameraCheckpointTest() {
        LoadDemo([this](engine::Scene& s) {
            player = &s.CreateObject("Player").transform();
            target = &s.CreateObject("Mill").transform();
            const auto camera = [&](const char* name, int priority) {
                auto& c = s.CreateObject(name).AddComponent<engine::VirtualCamera>();
                c.priority = priority;
                return &c;
            };
            idle = camera("Idle", 10);
            main = camera("Follow", 10);
            main->follow = player;
            main->lookAt = player;
            dynamic = camera("Dynamic", 0);
            controller = &s.CreateObject("Cameras").AddComponent<CameraCheckpointController>();
            controller->idleCamera = idle;
            controller->defaultCamera = main;
            controller->dynamicCamera = dynamic;
        });
    }
    // The text gets the current frame count appended, as in "reach 32", so an event that comes a
    // frame early or late fails the comparison just as a wrong order does.
    void Note(const char* what) {
        notes.push_back(std::string(what) + " " + std::to_string(frames));
    }
    // The counter goes up before the step, so a callback that runs inside the tenth step is
    // stamped 10. The priority is polled after the step, which puts its note behind callback notes
    // of the same frame: "reach 132" comes before "dynamic 0 132".
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ++frames;
            app->Step(kStep);
            if (dynamic->priority != lastDynamic) {
                lastDynamic = dynamic->priority;
                Note(("dynamic " + std::to_string(lastDynamic)).c_str());
            }
        }
    }

    engine::Transform* player = nullptr;
    engine::Transform* target = nullptr;
    engine::VirtualCamera* idle = nullptr;
    engine::VirtualCamera* main = nullptr;
    engine::VirtualCamera* dynamic = nullptr;
    CameraCheckpointController* controller = nullptr;
    std::vector<std::string> notes;
    int frames = 0;
    // Matches the priority the dynamic camera is created with. A test that calls Show before
    // Frames has to set it to 1000 first, or the first frame would log the raise as a change.
    int lastDynamic = 0;
};

TEST_F(CameraCheckpointTest, LevelStartHandsTheViewToTheDefaultAndFailureClearsItsTargets) {
    // The fixture created this camera with priority 10, so the 0 shows that the controller has
    // already lowered it during loading, leaving the idle camera in front.
    EXPECT_EQ(main->priority, 0);
    EXPECT_EQ(idle->priority, 10);
    bus().Fire(GameSignals::LevelStartedSignal{1});
    EXPECT_EQ(idle->priority, 0);
    EXPECT_EQ(main->priority, 20);
    // Failure empties both references of the default camera but not its priority, which is why the
    // next start shows 20 again with nothing to follow.
    bus().Fire(GameSignals::LevelFailedSignal{1});
    EXPECT_FALSE(main->follow);
    EXPECT_FALSE(main->lookAt);
    // A new start only changes priorities.
    bus().Fire(GameSignals::LevelStartedSignal{1});
    EXPECT_FALSE(main->follow);
    EXPECT_EQ(main->priority, 20);

    // The editor hook lends the idle camera the default camera's target when it has none.
    main->follow = player;
    controller->OnValidate();
    EXPECT_EQ(idle->follow.Get(), player);
}

TEST_F(CameraCheckpointTest, ShowFliesOutStaysAndComesBackOnGameTime) {
    controller->Show(
        *target, [this] { Note("reach"); }, 2.0f, [this] { Note("end"); });
    // The priority and both targets are set inside the Show call itself, before a frame has run.
    EXPECT_EQ(dynamic->priority, 1000);
    EXPECT_EQ(dynamic->follow.Get(), target);
    EXPECT_EQ(dynamic->lookAt.Get(), target);
    lastDynamic = 1000;
    // The last note is expected at frame 192; the extra frames would expose a callback that runs
    // twice. The flight takes 32 frames, the stay of 2 s another 128, which gives 160, and the way
    // back 32 more.
    Frames(200);
    // 0.5 s, 2.5 s and 3 s at 64 frames a second.
    EXPECT_EQ(notes, (std::vector<std::string>{"reach 32", "dynamic 0 160", "end 192"}));
}

TEST_F(CameraCheckpointTest, APausedGameHoldsTheFlightAndNoPauseReturnsAtOnce) {
    controller->Show(
        *target, [this] { Note("reach"); }, 0.0f, [this] { Note("end"); });
    lastDynamic = 1000;
    // Half of the 32-frame flight, so the pause falls in the middle of it.
    Frames(16);
    engine::Time::SetTimeScale(0.0f);
    // These frames still raise the counter but add no game time, so the flight must neither finish
    // nor lose its progress. That is why the arrival is stamped 132 and not 32.
    Frames(100);
    EXPECT_TRUE(notes.empty());
    engine::Time::SetTimeScale(1.0f);
    Frames(64);
    // 16 + 100 held + 16; a pause of 0 drops the camera in the same frame.
    EXPECT_EQ(notes, (std::vector<std::string>{"reach 132", "dynamic 0 132", "end 164"}));

    notes.clear();
    bool ended = false;
    // With a negative pause the routine runs to its end inside StartRoutine. No frame is stepped
    // before the check, so a routine that yielded even once would fail here.
    engine::StartRoutine(*controller, controller->CR_Timer(-1.0f, [&] { ended = true; }));
    EXPECT_TRUE(ended);
}

// Two goals, the well needing the mill, under a controller; a walk-in zone per goal.
class TriggerCheckpointTest : public DemoFixture {
protected:
    // Objects whose components need references are switched off while these are assigned and
    // switched on afterwards, so that whatever the components do on activation finds the list, the
    // zone and the checkpoint in place. Keep that order when adding another goal.
    TriggerCheckpointTest() {
        mill.name = "Mill";
        well.name = "Well";
        well.preconditions = {&mill};
        mill.presentAutomatically = well.presentAutomatically = false;
        LoadDemo([this](engine::Scene& s) {
            engine::SceneObject& goals = s.CreateObject("Goals");
            goals.SetActive(false);
            controller = &goals.AddComponent<CheckpointController>();
            controller->checkpoints = {&mill, &well};
            sender = &goals.AddComponent<CheckpointsEventSender>();
            goals.SetActive(true);
            millZone = &s.CreateObject("MillZone").AddComponent<TriggerBase>();
            wellZone = &s.CreateObject("WellZone").AddComponent<TriggerBase>();
            engine::SceneObject& a = s.CreateObject("MillGoal");
            a.SetActive(false);
            auto& millGoal = a.AddComponent<TriggerCheckpoint>();
            millGoal.trigger = millZone;
            millGoal.checkpoint = &mill;
            a.SetActive(true);
            engine::SceneObject& b = s.CreateObject("WellGoal");
            b.SetActive(false);
            auto& wellGoal = b.AddComponent<TriggerCheckpoint>();
            wellGoal.trigger = wellZone;
            wellGoal.checkpoint = &well;
            b.SetActive(true);
        });
        Steps(1);
    }

    Checkpoint mill, well;
    CheckpointController* controller = nullptr;
    CheckpointsEventSender* sender = nullptr;
    TriggerBase* millZone = nullptr;
    TriggerBase* wellZone = nullptr;
};

TEST_F(TriggerCheckpointTest, AZoneCompletesItsGoalOnlyOncePreconditionsAreMet) {
    // The early raise is dropped, not remembered. Had it completed the well as soon as the mill
    // was done, the counter connected below would miss that completion and end at 0 instead of 1.
    wellZone->OnTriggerSatisfied.Raise();
    EXPECT_FALSE(well.completed);
    millZone->OnTriggerSatisfied.Raise();
    EXPECT_TRUE(mill.completed);
    int completions = 0;
    auto counted = well.OnComplete.Connect([&](Checkpoint*) { ++completions; });
    wellZone->OnTriggerSatisfied.Raise();
    // The second raise finds the goal completed already and must not announce it again.
    wellZone->OnTriggerSatisfied.Raise();
    EXPECT_TRUE(well.completed);
    EXPECT_EQ(completions, 1);
}

TEST_F(TriggerCheckpointTest, EventNamesCarryTheGoalsIndexInTheCopiedList) {
    EXPECT_TRUE(sender->checkpoints.empty());
    // The fixture gives the sender neither a controller nor a list. OnValidate finds the
    // controller, which sits on the same object, and copies its checkpoints; until then the list
    // is empty.
    sender->OnValidate();
    EXPECT_EQ(sender->checkpointController.Get(), controller);
    ASSERT_EQ(sender->checkpoints.size(), 2u);
    EXPECT_EQ(sender->GetEventName(&mill), "0_Mill");
    EXPECT_EQ(sender->GetEventName(&well), "1_Well");
    // A checkpoint outside the copied list still gets a name, with -1 in place of the index.
    Checkpoint stranger;
    stranger.name = "Gate";
    EXPECT_EQ(sender->GetEventName(&stranger), "-1_Gate");

    auto& behavior = scene().CreateObject("Behavior").AddComponent<CheckpointsBehaviorBase>();
    behavior.Init(controller);
    EXPECT_EQ(behavior.Controller(), controller);
    // Once the destroyed object is gone, the behavior reports null instead of a dangling pointer,
    // so callers have to check the result.
    engine::Destroy(&controller->sceneObject());
    Steps(1);
    EXPECT_EQ(behavior.Controller(), nullptr);
}

}  // namespace
