/*
 * Checks how a checkpoint controller picks, presents, completes and saves its goals, and how
 * presenters react to them. The goals are plain members of the fixture, and a scene is built
 * around them with a controller, sometimes with a saver or presenters. Presentations are recorded
 * by name in the order they happen, and save requests are counted. Tests with a saver also seed or
 * read the stored record directly, which ties them to the shared key and to the order of the goal
 * list. The last test needs no scene and calls the indicator's placement calculation directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/save/SaveStore.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "tests/tutorial/TutorialTestSupport.hpp"
#include "tutorial/Checkpoint.hpp"
#include "tutorial/CheckpointController.hpp"
#include "tutorial/CheckpointEntitySaver.hpp"
#include "tutorial/CheckpointPresenterIndicator.hpp"
#include "tutorial/CheckpointPresenterLog.hpp"
#include "tutorial/CheckpointPresenterView.hpp"
#include "tutorial/Indicator.hpp"

namespace {

using tutorial_test::kStep;

// Shared by the saver in the scene and by the tests' own calls to the save store, so that a test
// can seed a record before loading or read what was written.
const std::string kKey = "Lessons";

// Goals A (priority 0), B (priority 5, after A) and C (priority 5) on one controller, with an
// optional saver under kKey.
class CheckpointTest : public tutorial_test::TutorialFixture {
protected:
    // The goals are set up before any scene exists, and their handlers are attached here so that
    // presentations made during loading are recorded too. The goal named extra gets no handler and
    // so never appears in presentedOrder.
    CheckpointTest() {
        a.name = "A";
        b.name = "B";
        b.priority = 5;
        b.preconditions = {&a};
        c.name = "C";
        c.priority = 5;
        for (Checkpoint* goal : {&a, &b, &c})
            goal->OnPresent.Add([this](Checkpoint* g) { presentedOrder.push_back(g->name); });
    }
    // The goals outlive the scene, as the content's assets do.
    ~CheckpointTest() override { app.reset(); }

    // An empty list stands for A, B and C in that order. The order matters to the tests, both for
    // ties in priority and for positions in the saved record.
    void Start(bool withSaver, std::vector<Checkpoint*> goals = {}) {
        if (goals.empty()) goals = {&a, &b, &c};
        Load([this, withSaver, goals](engine::Scene& scene) {
            engine::SceneObject& object = scene.CreateObject("Checkpoints");
            controller = &object.AddComponent<CheckpointController>();
            controller->checkpoints = goals;
            // Attached while the scene is being built, so save requests raised during start-up are
            // counted.
            controller->OnSave.Add([this] { ++saveRequests; });
            if (withSaver) object.AddComponent<CheckpointEntitySaver>().key = kKey;
        });
    }

    static std::vector<std::string> Names(const std::vector<Checkpoint*>& goals) {
        std::vector<std::string> names;
        for (const Checkpoint* goal : goals) names.push_back(goal->name);
        return names;
    }

    // A derived class's members are destroyed before those of its base, so without the reset of
    // app in the destructor the scene would outlive the goals its controller points to.
    Checkpoint a, b, c, extra;
    CheckpointController* controller = nullptr;
    std::vector<std::string> presentedOrder;
    int saveRequests = 0;
};

TEST_F(CheckpointTest, TheDueListGoesByPriorityThenListOrderAndFollowsCompletions) {
    Start(false);
    // C comes first with priority 5 against A's 0; B is absent because A, its precondition, is not
    // complete.
    EXPECT_EQ(Names(controller->ActiveCheckpoints()), (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(presentedOrder, (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(saveRequests, 2);  // once per due goal

    a.SetComplete();
    // B and C tie at priority 5, so their places in the list decide: B is second, C third.
    EXPECT_EQ(Names(controller->ActiveCheckpoints()), (std::vector<std::string>{"B", "C"}));
    // C was presented already and is not presented until complete.
    EXPECT_EQ(presentedOrder, (std::vector<std::string>{"C", "A", "B"}));

    presentedOrder.clear();
    a.SetComplete();  // already done: nothing is raised
    EXPECT_TRUE(presentedOrder.empty());
}

TEST_F(CheckpointTest, AGoalPresentedUntilCompleteIsPresentedAtEveryReevaluation) {
    c.presentUntilComplete = true;
    Start(false);
    a.SetComplete();
    b.SetComplete();
    // C and A come from the start, B and C from completing A, and the last C from completing B. A
    // and B lack the flag and appear once each.
    EXPECT_EQ(presentedOrder, (std::vector<std::string>{"C", "A", "B", "C", "C"}));
    c.SetComplete();
    EXPECT_TRUE(controller->ActiveCheckpoints().empty());
}

TEST_F(CheckpointTest, CompletingAGoalOutsideTheDueListStillRequestsASave) {
    Checkpoint& byHand = extra;
    byHand.name = "ByHand";
    byHand.presentAutomatically = false;
    Start(true, {&a, &byHand});
    byHand.Present();
    EXPECT_TRUE(byHand.presented);
    a.SetComplete();  // the re-evaluation drops the hand-presented goal from the due list
    // Taken just before the completion, so the check does not depend on how many requests came
    // earlier.
    const int before = saveRequests;
    byHand.SetComplete();
    EXPECT_EQ(saveRequests, before + 1);

    // Gives the saver time to write after the last request; the record is read straight from the
    // store.
    Advance(1.25f);
    auto record = engine::SaveStore::Default().LoadRecord<CheckpointControllerEntity>(kKey);
    ASSERT_TRUE(record);
    ASSERT_EQ(record->checkpoints.size(), 2u);
    EXPECT_EQ(record->checkpoints[1], (CheckpointEntity{"ByHand", true, true, true}));
}

TEST_F(CheckpointTest, TheRecordIsRestoredByPositionWithForcedPreconditions) {
    struct Case {
        const char* what;
        std::vector<CheckpointEntity> saved;
        bool aCompleted, bCompleted, cCompleted;
    };
    // Entries are matched by position, not by name: in "shorter" the entry called "x" completes A,
    // while B and C, having no entry, stay incomplete. In "longer" the fourth entry has no goal to
    // go to and the first three still apply. The last flag of an entry is the one that carries
    // completion.
    const std::vector<Case> cases = {
        // B's met preconditions complete A even though A's own entry says otherwise.
        {"forced", {{"A", true, false, false}, {"B", true, true, false}}, true, false, false},
        {"shorter", {{"x", true, true, true}}, true, false, false},
        {"longer",
         {{"A", true, true, true},
          {"B", true, true, true},
          {"C", true, true, true},
          {"D", true, true, false}},
         true,
         true,
         true},
    };
    Start(false);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The cases share one scene and the same goals, so each goal is initialised again before
        // the next record is applied.
        for (Checkpoint* goal : {&a, &b, &c}) goal->Init(controller);
        controller->SetEntity({test.saved});
        EXPECT_EQ(a.completed, test.aCompleted);
        EXPECT_EQ(b.completed, test.bCompleted);
        EXPECT_EQ(c.completed, test.cCompleted);
    }
}

TEST_F(CheckpointTest, TheSaverRestoresBeforeAnythingIsPresentedAndWritesInListOrder) {
    // Must be stored before Start, since the saver restores while the scene loads. A and C are
    // done, which leaves B as the one goal to present.
    engine::SaveStore::Default().SaveRecord(
        kKey, CheckpointControllerEntity{
                  {{"A", true, true, true}, {"B", true, false, false}, {"C", true, true, true}}});
    Start(true);
    // Only B is due, and nothing was presented from the reset state.
    EXPECT_EQ(presentedOrder, (std::vector<std::string>{"B"}));
    b.SetComplete();
    Advance(1.25f);
    auto record = engine::SaveStore::Default().LoadRecord<CheckpointControllerEntity>(kKey);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->checkpoints,
              (std::vector<CheckpointEntity>{
                  {"A", true, true, true}, {"B", true, true, true}, {"C", true, true, true}}));
}

TEST_F(CheckpointTest, AFreshSaveIsWrittenWithTheResetStates) {
    Start(true);
    // Read without advancing time: loading with an empty slot is enough to leave a record behind.
    auto record = engine::SaveStore::Default().LoadRecord<CheckpointControllerEntity>(kKey);
    ASSERT_TRUE(record);
    ASSERT_EQ(record->checkpoints.size(), 3u);
    EXPECT_EQ(record->checkpoints[0].name, "A");
    // B still waits for A.
    EXPECT_FALSE(record->checkpoints[1].preconditionsMet);
}

TEST_F(CheckpointTest, AGoalNoControllerOfTheSceneListsIsNotPresented) {
    Checkpoint& stray = extra;
    stray.name = "Stray";
    Start(false);
    stray.Present();
    EXPECT_FALSE(stray.presented);
    // The refusal is reported with the goal's name, which helps to find a goal left out of the
    // controller's list.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Stray"));

    // A goal whose controller has gone is not presented either.
    engine::Destroy(&controller->sceneObject());
    Advance(kStep);
    // A was presented during Start, so the flag is cleared first; otherwise the check below could
    // not tell a new presentation from the old one.
    a.presented = false;
    a.Present();
    EXPECT_FALSE(a.presented);
}

TEST_F(CheckpointTest, PresentersLogAndFadeAfterTheirDelayAndStopWithTheGoal) {
    CheckpointPresenterLog* logger = nullptr;
    CheckpointPresenterView* view = nullptr;
    engine::CanvasGroup* group = nullptr;
    // Leaves the moment of presentation to the test, so the delays can be measured from the
    // Present() call.
    a.presentAutomatically = false;
    Load([&](engine::Scene& scene) {
        engine::SceneObject& object = scene.CreateObject("Checkpoints");
        controller = &object.AddComponent<CheckpointController>();
        controller->checkpoints = {&a};
        engine::SceneObject& presenters = scene.CreateObject("Presenters");
        logger = &presenters.AddComponent<CheckpointPresenterLog>();
        logger->checkpoint = &a;
        logger->presentDelay = 0.5f;
        view = &presenters.AddComponent<CheckpointPresenterView>();
        view->checkpoint = &a;
        group = &scene.CreateObject("Panel").AddComponent<engine::CanvasGroup>();
        view->view = group;
    });
    // The view brings the panel to zero by itself; the scene sets no alpha.
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    a.Present();
    // Measured from Present(), the checks fall at 0.25, 0.75 and 1.25 seconds: before the logger's
    // half-second delay, after it, and once the fade-in has ended.
    Advance(0.25f);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Present on A"));
    Advance(0.5f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Present on A"));
    Advance(0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    a.SetComplete();
    Advance(0.625f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(CheckpointTest, APresenterGoneBeforeItsDelayDoesNothing) {
    CheckpointPresenterLog* logger = nullptr;
    a.presentAutomatically = false;
    Load([&](engine::Scene& scene) {
        engine::SceneObject& object = scene.CreateObject("Checkpoints");
        controller = &object.AddComponent<CheckpointController>();
        controller->checkpoints = {&a};
        logger = &scene.CreateObject("Presenter").AddComponent<CheckpointPresenterLog>();
        logger->checkpoint = &a;
        logger->presentDelay = 0.5f;
    });
    a.Present();
    // Destroyed while its half-second delay is still pending. The wait that follows is twice that
    // long, and the text looked for is the one a living presenter logs.
    engine::Destroy(&logger->sceneObject());
    Advance(1.0f);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Present on A"));
}

TEST_F(CheckpointTest, TheIndicatorPresenterShowsThePointerUntilTheGoalIsDone) {
    Indicator* indicator = nullptr;
    engine::SceneObject* place = nullptr;
    a.presentAutomatically = false;
    Load([&](engine::Scene& scene) {
        engine::SceneObject& object = scene.CreateObject("Checkpoints");
        controller = &object.AddComponent<CheckpointController>();
        controller->checkpoints = {&a};
        engine::SceneObject& canvas = scene.CreateObject("IndicatorCanvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        engine::RectTransform& pointer = Rect(canvas, "Pointer", {}, {40.0f, 40.0f});
        indicator = &pointer.sceneObject().AddComponent<Indicator>();
        indicator->pointerImg = pointer.sceneObject().AddComponent<engine::Image>();
        place = &scene.CreateObject("Place");
        place->transform().SetPosition({3.0f, 4.0f, 0.0f});
        auto& presenter = object.AddComponent<CheckpointPresenterIndicator>();
        presenter.checkpoint = &a;
        presenter.indicator = *indicator;
        // Target and offset are needed for the pointer to have a place, but this test checks
        // visibility alone; the position is covered by the placement test.
        presenter.target = *place;
        presenter.indicatorOffset = {0.0f, 1.0f, 0.0f};
    });
    EXPECT_FALSE(indicator->IsShown());  // hidden on start
    a.Present();
    Advance(kStep);
    EXPECT_TRUE(indicator->IsShown());
    // Hiding takes effect within this call, with no frame in between, whereas showing is checked
    // one frame after Present().
    a.SetComplete();
    EXPECT_FALSE(indicator->IsShown());
}

// A 1080 x 1920 screen: off screen the pointer keeps borderSize from the edges, turned toward
// the target as seen from the player; on screen it sits on the target, unturned.
TEST(IndicatorPlacementTest, ClampsOffScreenTargetsAndKeepsOnScreenOnes) {
    // The centre of the screen: 1080 / 2 and 1920 / 2.
    const engine::Vector3 player{540.0f, 960.0f, 0.0f};
    const Indicator::Placement off =
        Indicator::Place({-300.0f, 500.0f, 0.0f}, player, 1080.0f, 1920.0f, 50.0f);
    EXPECT_FALSE(off.onScreen);
    // x = -300 lies beyond the left edge and is moved to the border at 50; y = 500 already lies
    // between 50 and 1870 and is kept.
    EXPECT_FLOAT_EQ(off.screenPoint.x, 50.0f);
    EXPECT_FLOAT_EQ(off.screenPoint.y, 500.0f);
    // The angle is taken from the unclamped target: atan2(500 - 960, -300 - 540) is about -151.29
    // degrees. From the clamped x of 50 it would be about -136.8.
    EXPECT_NEAR(off.angle, -151.2940f, 1e-3f);

    const Indicator::Placement on =
        Indicator::Place(player, {0.0f, 0.0f, 0.0f}, 1080.0f, 1920.0f, 50.0f);
    EXPECT_TRUE(on.onScreen);
    EXPECT_FLOAT_EQ(on.screenPoint.x, 540.0f);
    EXPECT_FLOAT_EQ(on.screenPoint.y, 960.0f);
    // Zero although the direction from the player at the origin is about 60.6 degrees, so the turn
    // applies off screen only.
    EXPECT_FLOAT_EQ(on.angle, 0.0f);

    // The edge itself is off screen.
    EXPECT_FALSE(Indicator::Place({0.0f, 960.0f, 0.0f}, player, 1080.0f, 1920.0f, 50.0f).onScreen);
}

}  // namespace
