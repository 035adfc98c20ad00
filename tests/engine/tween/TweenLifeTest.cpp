/*
 * Checks how long tweens and delayed calls live and what ends them: running out, a kill through a
 * handle, by key or of everything, and the destruction of their owner. Callbacks append to the
 * shared events list, which tests compare whole, so both the order and the absence of a callback
 * count. A kill takes effect at once and runs OnKill, while the record's slot is given back later,
 * in a step. The destruction of an owner is different: its tweens end silently, with neither
 * OnComplete nor OnKill.
 */
#include "engine/core/Scene.hpp"
#include "tests/engine/tween/TweenTestSupport.hpp"

namespace tween_test {
namespace {

using engine::Ease;
using engine::Transform;
using engine::Tween;
using engine::TweenHandle;
using engine::Vector3;
using Events = std::vector<std::string>;

using TweenLifeTest = TweenTest;

// A call made during a step waits for the next one even with no delay. If it ran in the same step,
// a callback that schedules itself again with zero delay would keep that step from ending.
TEST_F(TweenLifeTest, ZeroDelayCallFiresAtTheNextUpdateNeverInsideTheSchedulingCall) {
    Tween::DelayedCall(0.0f, [&] {
        events.push_back("outer");
        Tween::DelayedCall(0.0f, [&] { events.push_back("inner"); });
        events.push_back("outer scheduled inner");
    });
    EXPECT_TRUE(events.empty());
    app.Step(0.1f);
    EXPECT_EQ(events, (Events{"outer", "outer scheduled inner"}));
    app.Step(0.1f);
    EXPECT_EQ(events, (Events{"outer", "outer scheduled inner", "inner"}));
}

// With three loops the repeated call fires at 0.25, 0.5 and 0.75 s, and the fourth step must add
// nothing. The single call fires at 0.5 s, and its handle is already inactive after that step.
TEST_F(TweenLifeTest, DelayedCallsWaitTheirDelayAndRepeatWithLoops) {
    int once = 0;
    int repeated = 0;
    TweenHandle call = Tween::DelayedCall(0.5f, [&] { ++once; });
    Tween::DelayedCall(0.25f, [&] { ++repeated; }).SetLoops(3);
    app.Step(0.25f);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeated, 1);
    EXPECT_TRUE(call.IsActive());
    app.Step(0.25f);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(call.IsActive());
    app.Step(0.25f);
    app.Step(0.25f);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);
}

TEST_F(TweenLifeTest, InvokeLaterCallsTheComponentUnlessItIsDestroyedFirst) {
    Probe& kept = NewObject("kept").AddComponent<Probe>();
    engine::SceneObject& doomedObject = NewObject("doomed");
    Probe& doomed = doomedObject.AddComponent<Probe>();
    Probe& cancelled = NewObject("cancelled").AddComponent<Probe>();
    // A member function and a callable taking the component are both accepted. One adds 1 and the
    // other 10, so the final 11 shows that each ran exactly once.
    Tween::InvokeLater(kept, 0.5f, &Probe::Ping);
    Tween::InvokeLater(kept, 0.5f, [](Probe& p) { p.pings += 10; });
    Tween::InvokeLater(doomed, 0.5f, [&](Probe&) { events.push_back("ran on a dead component"); });
    Tween::InvokeLater(cancelled, 0.5f, &Probe::Ping);
    // The component given to InvokeLater also serves as the key under which its calls are found
    // and killed.
    EXPECT_EQ(Tween::KillOn(&cancelled), 1);
    // Disabled and inactive owners still get their calls.
    kept.SetEnabled(false);
    kept.sceneObject().SetActive(false);
    engine::Destroy(&doomedObject);
    // The delay is spread over two steps because destruction waits for the end of the frame: the
    // doomed object is gone after the first, before its call falls due in the second.
    app.Step(0.25f);
    app.Step(0.25f);
    EXPECT_EQ(kept.pings, 11);
    EXPECT_EQ(cancelled.pings, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenLifeTest, TweensStopForGoodWithTheirOwnerButNotWhenItIsDisabled) {
    engine::SceneObject& object = NewObject();
    Probe& probe = object.AddComponent<Probe>();
    Transform& t = object.transform();
    int moveSteps = 0;
    int linkedSteps = 0;
    float value = 0.0f;
    // No owner is set here; the move follows the object of its transform. The float tween below
    // has no such object and is tied to the probe with SetOwner.
    Tween::Move(t, {4.0f, 0.0f, 0.0f}, 1.0f)
        .SetEase(Ease::Linear)
        .OnStep([&] { ++moveSteps; })
        .OnComplete([&] { events.push_back("move complete"); })
        .OnKill([&] { events.push_back("move kill"); });
    TweenHandle linked =
        FloatTween(value, 1.0f, 1.0f).SetOwner(probe).OnStep([&] { ++linkedSteps; }).OnKill([&] {
            events.push_back("linked kill");
        });
    probe.SetEnabled(false);
    object.SetActive(false);
    app.Step(0.25f);
    EXPECT_EQ(t.position(), (Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(value, 0.25f);
    object.SetActive(true);
    // Destroyed at the end of this frame; this frame's update still runs.
    engine::Destroy(&object);
    // The object is gone after this step, and t and probe refer to it, so the checks below use the
    // counters, the value and the handle instead.
    app.Step(0.25f);
    EXPECT_EQ(moveSteps, 2);
    EXPECT_EQ(linkedSteps, 2);
    EXPECT_TRUE(linked.IsActive() == false);
    app.Step(0.25f);
    // Brings the total to 1.25 s, past the one-second duration, so a tween that still ran would
    // have completed and logged by now.
    app.Step(0.5f);
    EXPECT_EQ(moveSteps, 2);
    EXPECT_EQ(linkedSteps, 2);
    EXPECT_EQ(value, 0.5f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(runner().ActiveCount(), 0);
}

// The move and the float tween share a second inside one sequence. The move steps twice, the
// second time in the frame that destroys its object, and then stops. The sequence keeps its full
// length, so the float tween reaches 1 and the sequence completes.
TEST_F(TweenLifeTest, ANestedTweenWhoseOwnerIsGoneStopsWhileItsSequenceGoesOn) {
    engine::SceneObject& object = NewObject();
    int nestedSteps = 0;
    float value = 0.0f;
    Tween::Sequence()
        .Append(Tween::Move(object.transform(), {1.0f, 0.0f, 0.0f}, 1.0f).OnStep([&] {
            ++nestedSteps;
        }))
        .Join(FloatTween(value, 1.0f, 1.0f))
        .OnComplete([&] { events.push_back("sequence complete"); });
    app.Step(0.25f);
    engine::Destroy(&object);
    app.Step(0.25f);
    app.Step(0.5f);
    EXPECT_EQ(nestedSteps, 2);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(events, Events{"sequence complete"});
}

TEST_F(TweenLifeTest, KillByHandleDoesNotCompleteUnlessAsked) {
    float stopped = 0.0f;
    float finished = 0.0f;
    TweenHandle a = FloatTween(stopped, 10.0f, 1.0f)
                        .OnComplete([&] { events.push_back("a complete"); })
                        .OnKill([&] { events.push_back("a kill"); });
    TweenHandle b = FloatTween(finished, 10.0f, 1.0f)
                        .OnComplete([&] { events.push_back("b complete"); })
                        .OnKill([&] { events.push_back("b kill"); });
    app.Step(0.5f);
    // A plain Kill leaves the value where it is, at 5, and fires only OnKill. Kill(true) first
    // carries the value to its end, 10, and fires OnComplete before OnKill.
    a.Kill();
    b.Kill(true);
    app.Step(0.5f);
    EXPECT_EQ(stopped, 5.0f);
    EXPECT_EQ(finished, 10.0f);
    EXPECT_EQ(events, (Events{"a kill", "b complete", "b kill"}));
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
}

// Transform tweens are keyed by their transform, so KillOn finds the move and the rotation
// together and returns 2. Other tweens take any address as key through SetTarget; marker serves
// only as such an address, and its value is not used.
TEST_F(TweenLifeTest, KillOnTargetsOnlyThatKeyAndDoesNotComplete) {
    Transform& mine = NewObject("mine").transform();
    Transform& other = NewObject("other").transform();
    int marker = 0;
    float value = 0.0f;
    Tween::Move(mine, {1.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { events.push_back("complete"); });
    Tween::Rotate(mine, {0.0f, 90.0f, 0.0f}, 1.0f).OnComplete([&] {
        events.push_back("complete");
    });
    Tween::Move(other, {1.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    FloatTween(value, 1.0f, 1.0f).SetTarget(&marker);
    app.Step(0.5f);
    // Recorded instead of computed, because this move keeps the default easing. Its exact value
    // does not matter, only that the later step leaves it unchanged.
    const Vector3 stoppedAt = mine.position();
    EXPECT_TRUE(Tween::HasAnyOn(&mine));
    EXPECT_EQ(Tween::KillOn(&mine), 2);
    EXPECT_FALSE(Tween::HasAnyOn(&mine));
    EXPECT_EQ(Tween::KillOn(&marker, true), 1);
    EXPECT_EQ(value, 1.0f);
    app.Step(0.5f);
    EXPECT_EQ(mine.position(), stoppedAt);
    EXPECT_EQ(other.position(), (Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenLifeTest, KillAllEndsWhatRunsNotWhatItsCallbacksMake) {
    float a = 0.0f;
    float b = 0.0f;
    int respawned = 0;
    // Each killed tween makes a new one that carries the same callback. If KillAll also took the
    // tweens made while it runs, it would kill and respawn without end.
    std::function<void()> respawn = [&] {
        ++respawned;
        Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { b = v; })
            .SetEase(Ease::Linear)
            .OnKill(respawn);
    };
    FloatTween(a, 1.0f, 1.0f).OnKill(respawn);
    FloatTween(b, 1.0f, 1.0f).OnKill(respawn);
    Tween::KillAll();
    // Two were killed and each made one replacement: two respawns and two live tweens. The step
    // below shows that the replacements run, not merely count.
    EXPECT_EQ(respawned, 2);
    EXPECT_EQ(runner().ActiveCount(), 2);
    app.Step(0.5f);
    EXPECT_EQ(b, 0.5f);
}

TEST_F(TweenLifeTest, KillingFromInsideCallbacksIsSafe) {
    float self = 0.0f;
    float later = 0.0f;
    float completedEarly = 0.0f;
    // The handles are declared ahead of their tweens because the callbacks capture them by
    // reference. They are assigned before the first step, and the callbacks do not run until then.
    TweenHandle selfKiller;
    TweenHandle victim;
    selfKiller = FloatTween(self, 10.0f, 1.0f)
                     .OnStep([&] {
                         if (self >= 5.0f) {
                             selfKiller.Kill();
                             victim.Kill();
                         }
                     })
                     .OnKill([&] { events.push_back("self kill"); });
    victim = FloatTween(later, 10.0f, 1.0f).OnKill([&] { events.push_back("victim kill"); });
    TweenHandle early;
    early =
        FloatTween(completedEarly, 10.0f, 1.0f).OnStep([&] { early.Complete(); }).OnComplete([&] {
            events.push_back("early complete");
        });
    // Tweens step in the order they were made. After the first step the victim is at 2.5, and the
    // early tween has completed itself from its own OnStep, jumping to 10.
    app.Step(0.25f);
    EXPECT_EQ(later, 2.5f);
    EXPECT_EQ(completedEarly, 10.0f);
    // In this step the first tween reaches 5 and kills itself and the victim, which comes later in
    // the same step. The victim must be passed over, so it stays at 2.5 instead of reaching 5.
    app.Step(0.25f);
    app.Step(0.25f);
    EXPECT_EQ(self, 5.0f);
    EXPECT_EQ(later, 2.5f);
    EXPECT_EQ(events, (Events{"early complete", "self kill", "victim kill"}));
    EXPECT_EQ(runner().ActiveCount(), 0);
}

TEST_F(TweenLifeTest, StaleHandlesAreHarmlessWhenTheirSlotIsReused) {
    float a = 0.0f;
    float b = 0.0f;
    TweenHandle first = FloatTween(a, 1.0f, 0.25f);
    app.Step(0.25f);
    EXPECT_FALSE(first.IsActive());
    TweenHandle second = FloatTween(b, 1.0f, 1.0f);
    // The finished tween's slot goes straight to the next one, so the slot alone cannot tell the
    // two apart. The old handle has to notice that its tween is gone, or the calls below would
    // stop, pause or re-loop the new one.
    EXPECT_EQ(second.id().slot, first.id().slot);
    first.Kill();
    first.Pause();
    first.SetLoops(5);
    EXPECT_TRUE(second.IsActive());
    // A handle that was never given a tween accepts the same calls and reports itself inactive.
    TweenHandle empty;
    empty.Kill();
    EXPECT_FALSE(empty.IsActive());
    app.Step(0.5f);
    EXPECT_EQ(b, 0.5f);
}

TEST_F(TweenLifeTest, EveryKilledRecordIsFreedAndSlotsComeBackInCreationOrder) {
    float values[4] = {};
    TweenHandle tweens[4];
    for (int i = 0; i < 4; ++i) tweens[i] = FloatTween(values[i], 1.0f, 1.0f);
    // A sequence whose two nested tweens go when it is killed.
    float nestedA = 0.0f;
    float nestedB = 0.0f;
    // Sequence() is evaluated before the arguments of the calls chained to it, so the sequence
    // takes its slot first and its two children the next two. The expected slots below rely on
    // that.
    engine::TweenSequence sequence = Tween::Sequence()
                                         .Append(FloatTween(nestedA, 1.0f, 1.0f))
                                         .Append(FloatTween(nestedB, 1.0f, 1.0f));
    app.Step(0.25f);
    const std::uint32_t slotOf[4] = {tweens[0].id().slot, tweens[1].id().slot, tweens[2].id().slot,
                                     tweens[3].id().slot};
    const std::uint32_t sequenceSlot = sequence.id().slot;

    // Killed out of creation order, outside a step: freed at the next one.
    tweens[3].Kill();
    sequence.Kill();
    tweens[0].Kill();
    // This step frees the killed records. The survivors advance to 0.5, while nestedA stays at
    // 0.25 because its sequence no longer drives it.
    app.Step(0.25f);
    EXPECT_EQ(values[1], 0.5f);
    EXPECT_EQ(values[2], 0.5f);
    EXPECT_EQ(nestedA, 0.25f);

    // Six slots free, handed out last freed first, freed in creation order: the sequence's
    // second child, its first, the sequence, the fourth tween, then the first.
    std::vector<std::uint32_t> reused;
    float fresh[6] = {};
    for (float& value : fresh) reused.push_back(FloatTween(value, 1.0f, 1.0f).id().slot);
    const std::uint32_t nestedSlot = sequenceSlot + 1;
    EXPECT_EQ(reused[0], nestedSlot + 1);
    EXPECT_EQ(reused[1], nestedSlot);
    EXPECT_EQ(reused[2], sequenceSlot);
    EXPECT_EQ(reused[3], slotOf[3]);
    EXPECT_EQ(reused[4], slotOf[0]);
    // With the freed slots used up, the next record must lie beyond the highest slot handed out so
    // far, that of the second child.
    EXPECT_GT(reused[5], nestedSlot + 1);  // none left: a new one
    for (int i : {0, 3}) EXPECT_FALSE(tweens[i].IsActive());
    EXPECT_FALSE(sequence.IsActive());
    // The reused slot starts over, at 0.5 after half a second, and the untouched tween completes
    // its second: 0.25 + 0.25 + 0.5.
    app.Step(0.5f);
    EXPECT_EQ(fresh[0], 0.5f);
    EXPECT_EQ(values[1], 1.0f);
}

}  // namespace
}  // namespace tween_test
