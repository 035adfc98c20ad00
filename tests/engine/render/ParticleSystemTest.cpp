/*
 * Drives particle systems frame by frame and checks their counts, clock, state flags and stop
 * notices. A test sets up the system first, starts it with Play, Emit or by waking its object,
 * then steps the app with a known frame time, so that the number of particles can be worked out by
 * hand. Playing and emitting are separate states: a system that no longer emits still plays until
 * its last particle is gone, and only then stops, gives its notice and applies its end action.
 */
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "tests/engine/render/RenderTestSupport.hpp"

namespace render_test {
namespace {

using engine::LogLevel;
using engine::ParticleEndAction;
using engine::ParticleStop;
using engine::ParticleSystem;

class ParticleTest : public RenderTest {
protected:
    // A system that does not play by itself: added while its object sleeps, so that the setting
    // is in place when it wakes.
    ParticleSystem& NewSystem(engine::SceneObject& object) {
        // The former state is put back at the end, so an object that was already asleep is not
        // woken by this helper.
        const bool active = object.active();
        object.SetActive(false);
        auto& system = object.AddComponent<ParticleSystem>();
        system.main.playOnEnable = false;
        object.SetActive(active);
        return system;
    }
    ParticleSystem& NewSystem(const std::string& name = "effect") {
        return NewSystem(NewObject(name));
    }

    // The defaulted comparison lets a whole run be checked against a list in one expectation.
    struct Frame {
        int count;
        bool emitting;
        bool playing;
        bool operator==(const Frame&) const = default;
    };
    // Each entry is taken after its step, so entry 0 shows the state at the end of the first
    // frame. The system must have been started by the caller.
    std::vector<Frame> Run(const ParticleSystem& system, int frames, float step = 0.1f) {
        std::vector<Frame> seen;
        for (int i = 0; i < frames; ++i) {
            app.Step(step);
            seen.push_back({system.particleCount(), system.isEmitting(), system.isPlaying()});
        }
        return seen;
    }
};

TEST_F(ParticleTest, NonLoopingSystemStopsByItselfAfterDurationPlusLifetime) {
    auto& system = NewSystem();
    system.main.looping = false;
    system.main.duration = 1.0f;
    system.main.startLifetime = 0.5f;
    system.emission.rateOverTime = 10.0f;
    int stops = 0;
    std::int64_t stoppedAt = -1;
    system.OnStopped.Add([&] {
        ++stops;
        stoppedAt = engine::Time::frameCount();
    });

    system.Play();
    EXPECT_TRUE(system.isPlaying());
    EXPECT_TRUE(system.isEmitting());

    // One particle per 0.1 s frame; each lives five frames; emission ends with the cycle at 1 s.
    const std::vector<Frame> frames = Run(system, 16);
    // From frame 6 on one particle dies as another is born, which holds the count at 5. Frame 10
    // brings the last birth and already reports no emission; then one particle goes per frame
    // until the 15th, where playing ends too.
    const std::vector<Frame> expected = {
        {1, true, true},  {2, true, true},  {3, true, true},   {4, true, true},
        {5, true, true},  {5, true, true},  {5, true, true},   {5, true, true},
        {5, true, true},  {5, false, true}, {4, false, true},  {3, false, true},
        {2, false, true}, {1, false, true}, {0, false, false}, {0, false, false}};
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(stops, 1);
    // The number matches the steps taken only because the frame count starts at zero for the test.
    EXPECT_EQ(stoppedAt, 15);  // 1.5 s = duration + lifetime
    EXPECT_EQ(system.totalEmitted(), 10);
    // The clock goes back to zero on stopping and does not stay at the end of the cycle.
    EXPECT_EQ(system.time(), 0.0f);
}

TEST_F(ParticleTest, SystemStartedDuringAFrameFirstMovesOnTheNextOne) {
    auto& system = NewSystem();
    system.main.duration = 1.0f;
    auto& hook = NewObject("hook").AddComponent<UpdateHook>();
    app.StepFrames(2);
    hook.onUpdate = [&] {
        system.Play();
        hook.onUpdate = nullptr;
    };
    // Play called between frames takes effect in the very next step, as in the other tests. Called
    // inside a frame's update, it marks the system as playing but leaves its clock at zero until
    // the following frame.
    app.Step(0.1f);  // frame 3: played in its update
    EXPECT_TRUE(system.isPlaying());
    EXPECT_EQ(system.time(), 0.0f);
    EXPECT_EQ(system.particleCount(), 0);
    app.Step(0.1f);
    EXPECT_FLOAT_EQ(system.time(), 0.1f);
    EXPECT_EQ(system.particleCount(), 1);
}

TEST_F(ParticleTest, StartDelayComesFirstAndALoopingCycleWraps) {
    auto& system = NewSystem();
    system.main.startDelay = 0.25f;
    system.main.duration = 0.5f;
    system.main.startLifetime = 10.0f;
    system.emission.rateOverTime = 20.0f;
    system.Play();

    app.Step(0.1f);
    app.Step(0.1f);
    EXPECT_EQ(system.time(), 0.0f);  // 0.05 s of delay left
    EXPECT_EQ(system.particleCount(), 0);
    app.Step(0.1f);  // 0.05 s of delay, then 0.05 s of cycle
    EXPECT_NEAR(system.time(), 0.05f, 1e-6f);
    // Only the part of the frame left after the delay emits: 0.05 s * 20 per second = 1 particle.
    EXPECT_EQ(system.particleCount(), 1);
    for (int i = 0; i < 5; ++i) app.Step(0.1f);
    EXPECT_NEAR(system.time(), 0.05f, 1e-6f);  // 0.55 s into a 0.5 s cycle
    EXPECT_TRUE(system.isEmitting());
    // Eight frames make 0.8 s, less 0.25 s of delay is 0.55 s, times 20 gives 11. The wrap neither
    // loses nor repeats emission, and the lifetime of 10 s keeps all of them alive.
    EXPECT_EQ(system.particleCount(), 11);
}

TEST_F(ParticleTest, StopPauseAndClear) {
    auto& system = NewSystem();
    system.main.startLifetime = 0.3f;
    system.emission.rateOverTime = 10.0f;
    int stops = 0;
    system.OnStopped.Add([&] { ++stops; });
    system.Play();
    for (int i = 0; i < 4; ++i) app.Step(0.1f);
    // Four were born and the first has reached its 0.3 s. The assertion is fatal because the
    // counts further down build on these three.
    ASSERT_EQ(system.particleCount(), 3);

    // Paused: nothing moves; Play resumes where it was.
    system.Pause();
    EXPECT_TRUE(system.isPaused());
    EXPECT_FALSE(system.isPlaying());
    const float pausedAt = system.time();
    EXPECT_EQ(Run(system, 3),
              (std::vector<Frame>{{3, false, false}, {3, false, false}, {3, false, false}}));
    EXPECT_EQ(system.time(), pausedAt);
    system.Play();
    app.Step(0.1f);
    EXPECT_FLOAT_EQ(system.time(), pausedAt + 0.1f);

    // Stopping keeps the live particles until they are gone.
    system.Stop();
    EXPECT_FALSE(system.isEmitting());
    EXPECT_TRUE(system.isPlaying());
    EXPECT_EQ(Run(system, 3),
              (std::vector<Frame>{{2, false, true}, {1, false, true}, {0, false, false}}));
    // The notice comes when the last particle has gone, not at the call to Stop.
    EXPECT_EQ(stops, 1);

    // Stopping with clearing ends it at once.
    system.Play();
    app.Step(0.1f);
    app.Step(0.1f);
    system.Stop(true, ParticleStop::ClearParticles);
    EXPECT_TRUE(system.isStopped());
    EXPECT_EQ(system.particleCount(), 0);
    // Clearing leaves nothing to wait for, so the notice is given within the call. A second Stop
    // finds the system already stopped and gives none.
    EXPECT_EQ(stops, 2);
    system.Stop(true, ParticleStop::ClearParticles);
    EXPECT_EQ(stops, 2);

    // Clear removes the particles but the system goes on emitting.
    system.Play();
    app.Step(0.1f);
    app.Step(0.1f);
    system.Clear();
    EXPECT_EQ(system.particleCount(), 0);
    app.Step(0.1f);
    EXPECT_EQ(system.particleCount(), 1);
    EXPECT_TRUE(system.isEmitting());
}

TEST_F(ParticleTest, EmitAddsParticlesUpToTheCapAndCountsThem) {
    auto& system = NewSystem();
    system.main.startLifetime = 0.2f;
    system.main.maxParticles = 5;

    // Emit on a stopped system sets it playing so that the particles age, but does not turn on
    // emission by rate.
    system.Emit(3);
    EXPECT_TRUE(system.isPlaying());
    EXPECT_FALSE(system.isEmitting());
    EXPECT_EQ(system.particleCount(), 3);
    system.Emit(10);
    EXPECT_EQ(system.particleCount(), 5);
    // Only particles that were really added are counted: 3 from the first call and 2 of the 10
    // asked for in the second, where the cap of 5 was reached.
    EXPECT_EQ(system.emittedByCalls(), 5);

    system.Emit(-2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot emit -2 particles"));
    EXPECT_EQ(system.emittedByCalls(), 5);

    // They age from the next frame and go after their lifetime; then the system stops.
    EXPECT_EQ(Run(system, 2), (std::vector<Frame>{{5, false, true}, {0, false, false}}));
}

TEST_F(ParticleTest, RateOverDistanceFollowsTheObjectsMovement) {
    auto& object = NewObject("smoke");
    auto& system = NewSystem(object);
    // With no emission over time, the count comes from movement alone: 1.5 units * 2 per unit = 3
    // per frame.
    system.emission.rateOverTime = 0.0f;
    system.emission.rateOverDistance = 2.0f;
    system.Play();
    std::vector<std::int64_t> totals;
    for (int i = 1; i <= 3; ++i) {
        object.transform().SetPosition({1.5f * static_cast<float>(i), 0.0f, 0.0f});
        app.Step(0.1f);
        totals.push_back(system.totalEmitted());
    }
    EXPECT_EQ(totals, (std::vector<std::int64_t>{3, 6, 9}));

    // The emission rate can change while it plays.
    system.emission.rateOverTime = 30.0f;
    app.Step(0.1f);
    // The object rests in this frame, so distance adds nothing and the new rate gives 30 * 0.1 = 3
    // more.
    EXPECT_EQ(system.totalEmitted(), 12);
}

TEST_F(ParticleTest, ClockIsScaledTimeTimesSimulationSpeedUnlessUnscaled) {
    auto& scaled = NewSystem("scaled");
    auto& unscaled = NewSystem("unscaled");
    auto& fast = NewSystem("fast");
    unscaled.main.useUnscaledTime = true;
    fast.main.simulationSpeed = 2.0f;
    for (ParticleSystem* s : {&scaled, &unscaled, &fast}) s->Play();
    app.Step(0.1f);

    engine::Time::SetTimeScale(0.0f);
    app.StepFrames(5);
    EXPECT_FLOAT_EQ(scaled.time(), 0.1f);
    EXPECT_EQ(scaled.particleCount(), 1);
    EXPECT_FLOAT_EQ(fast.time(), 0.2f);
    // With time scale 0 only the unscaled clock moves, by five frames of 1/60 s, from 0.1 to about
    // 0.183.
    EXPECT_NEAR(unscaled.time(), 0.1f + 5.0f / 60.0f, 1e-6f);

    engine::Time::SetTimeScale(0.5f);
    // The step is given in unscaled time: 0.2 * 0.5 = 0.1 s for the scaled system, and twice that
    // for the fast one, from 0.2 to 0.4.
    app.Step(0.2f);
    EXPECT_FLOAT_EQ(scaled.time(), 0.2f);
    EXPECT_FLOAT_EQ(fast.time(), 0.4f);
}

TEST_F(ParticleTest, ChildrenAreIncludedByDefaultAndInactiveOnesAreSkipped) {
    auto& root = NewObject("root");
    auto& child = root.CreateChild("child");
    auto& hidden = root.CreateChild("hidden");
    auto& parent = NewSystem(root);
    auto& inner = NewSystem(child);
    auto& off = NewSystem(hidden);
    // Put to sleep only after its system was added, so the later calls meet an existing system on
    // an inactive object.
    hidden.SetActive(false);

    parent.Play(false);
    EXPECT_TRUE(parent.isPlaying());
    EXPECT_FALSE(inner.isPlaying());

    // The parent is already playing, yet the call still has to reach the child. The inactive one
    // is passed over, and even a direct Play leaves it stopped.
    parent.Play();
    EXPECT_TRUE(inner.isPlaying());
    EXPECT_FALSE(off.isPlaying());
    off.Play();
    EXPECT_FALSE(off.isPlaying());

    app.Step(0.1f);
    parent.Stop(true, ParticleStop::ClearParticles);
    EXPECT_TRUE(parent.isStopped());
    EXPECT_TRUE(inner.isStopped());
    EXPECT_EQ(inner.particleCount(), 0);
}

TEST_F(ParticleTest, PlayOnEnableAndDeactivation) {
    // The object starts asleep so that the lifetime and the handler are in place before waking it
    // starts the system. playOnEnable keeps its default here, unlike in NewSystem.
    auto& object = NewInactiveObject("burst");
    auto& system = object.AddComponent<ParticleSystem>();
    system.main.startLifetime = 1.0f;
    int stops = 0;
    system.OnStopped.Add([&] { ++stops; });
    EXPECT_TRUE(system.isStopped());

    object.SetActive(true);
    EXPECT_TRUE(system.isPlaying());
    app.Step(0.1f);
    EXPECT_EQ(system.particleCount(), 1);

    // Deactivating stops and clears without a notice.
    object.SetActive(false);
    EXPECT_TRUE(system.isStopped());
    EXPECT_EQ(system.particleCount(), 0);
    // This differs from Stop with ClearParticles, which also empties the system at once but does
    // notify.
    EXPECT_EQ(stops, 0);
}

TEST_F(ParticleTest, EndActionsApplyWhenTheSystemStopsByItself) {
    auto& object = NewObject("spark");
    auto& system = NewSystem(object);
    system.main.looping = false;
    system.main.duration = 0.2f;
    system.main.startLifetime = 0.1f;
    system.main.endAction = ParticleEndAction::Destroy;
    // The reference turns false once the object is destroyed, which makes it the one thing here
    // that can still be asked afterwards; object and system then refer to nothing.
    engine::Ref<engine::SceneObject> ref(object);
    system.Play();

    app.Step(0.1f);
    app.Step(0.1f);  // cycle over; the particle born now lives one more frame
    EXPECT_TRUE(ref);
    app.Step(0.1f);  // stopped: destroyed at the end of this frame
    EXPECT_FALSE(ref);

    auto& other = NewObject("flash");
    auto& flash = NewSystem(other);
    // The end action also applies to a system started by Emit alone: it stops when its single
    // particle is gone, and its object is switched off but not destroyed, so other can still be
    // read.
    flash.main.endAction = ParticleEndAction::Deactivate;
    flash.Emit(1);
    flash.main.startLifetime = 0.1f;
    app.Step(0.1f);
    EXPECT_FALSE(other.active());
}

}  // namespace
}  // namespace render_test
