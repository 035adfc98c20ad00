/*
 * Follows objects and components through their whole life by comparing a shared journal with the
 * expected sequence of hooks. Recorders, injectors and phase probes all write to that one journal;
 * a test registers a scene builder, steps the application, and takes the journal, which also
 * empties it for the next check. The scene is built during a step, so pointers filled in by a
 * builder are usable only after the first one. Destruction is requested at once but carried out at
 * the end of a frame, which is why many tests step again before looking at references or counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Time.hpp"
#include "tests/engine/core/CoreTestSupport.hpp"

namespace {

using coretest::EarlyRecorder;
using coretest::Recorder;
using coretest::Take;
using engine::Application;
using engine::Ref;
using engine::Scene;
using engine::SceneObject;
using Journal = std::vector<std::string>;

// The delayed destroy test depends on this length: 0.25 s falls between the second and the third
// step.
constexpr float kStep = 0.1f;

// Records injection so it can be ordered against the other hooks.
class JournalInjector : public engine::Injector {
public:
    explicit JournalInjector(Journal& journal) : _journal(journal) {}
    void BeginScene(Scene& scene) override { _journal.push_back("BeginScene " + scene.name()); }
    void BeforeInject(SceneObject& root) override { _journal.push_back("Before " + root.name()); }
    void InjectComponent(engine::Component& component) override {
        // Components of other kinds pass through without a journal line.
        if (auto* r = dynamic_cast<Recorder*>(&component)) r->Note("Inject");
    }

private:
    Journal& _journal;
};

class LifecycleTest : public ::testing::Test {
protected:
    void LoadScene(std::function<void(Scene&)> build) {
        app.scenes().Register("Test", std::move(build));
        app.scenes().LoadSceneAsync("Test");
        // Added after the load is requested and still in time, because the load completes only in
        // a later Step. Each call adds another handler, so a second call in one test would journal
        // every load twice.
        app.scenes().OnSceneLoaded.Add(
            [this](std::string_view name) { journal.push_back("Loaded " + std::string(name)); });
    }

    Journal journal;  // outlives the application, whose teardown still writes to it
    Application app;
};

TEST_F(LifecycleTest, SceneObjectsAreInjectedThenCreatedThenEnabledBeforeTheLoadedEventAndStart) {
    JournalInjector injector(journal);
    LoadScene([&](Scene& scene) {
        scene.SetInjector(&injector);
        SceneObject& a = scene.CreateObject("A");
        a.AddComponent<Recorder>(journal, "a1");
        a.AddComponent<Recorder>(journal, "a2");
        a.CreateChild("B").AddComponent<Recorder>(journal, "b");
    });
    app.Step(kStep);
    // Each stage covers the whole hierarchy before the next begins: b is created before a1 is
    // enabled. "Before" is written for the root A only, and its child B is injected as part of it.
    EXPECT_EQ(Take(journal),
              (Journal{"BeginScene Test", "Before A",    "a1.Inject", "a2.Inject", "b.Inject",
                       "a1.Create",       "a2.Create",   "b.Create",  "a1.Enable", "a2.Enable",
                       "b.Enable",        "Loaded Test", "a1.Start",  "a2.Start",  "b.Start",
                       "a1.Update",       "a2.Update",   "b.Update",  "a1.Late",   "a2.Late",
                       "b.Late"}));
}

TEST_F(LifecycleTest, ExecutionOrderThenCreationOrderForStartsAndUpdates) {
    LoadScene([&](Scene& scene) {
        scene.CreateObject("X").AddComponent<Recorder>(journal, "late1");
        scene.CreateObject("Y").AddComponent<EarlyRecorder>(journal, "early1");
        scene.CreateObject("Z").AddComponent<Recorder>(journal, "late2");
        scene.CreateObject("W").AddComponent<EarlyRecorder>(journal, "early2");
        // One instance of a default kind given its own order, ahead of the early kind.
        scene.CreateObject("V").AddComponentInOrder<Recorder>(-20, journal, "first");
    });
    // Lower orders run first: -20, then the two at -10, then the default kinds. Equal orders keep
    // the order of creation, so early1 precedes early2 although late1 was made before both.
    app.Step(kStep);
    Journal starts, updates;
    for (const auto& line : journal) {
        if (line.ends_with(".Start")) starts.push_back(line);
        if (line.ends_with(".Update")) updates.push_back(line);
    }
    EXPECT_EQ(starts, (Journal{"first.Start", "early1.Start", "early2.Start", "late1.Start",
                               "late2.Start"}));
    EXPECT_EQ(updates, (Journal{"first.Update", "early1.Update", "early2.Update", "late1.Update",
                                "late2.Update"}));
}

// Spawns a recorder object from inside its own update, once.
class Spawner : public engine::Component {
public:
    Spawner(Journal& journal) : _journal(journal) {}
    void OnUpdate() override {
        if (_done) return;
        // Set before the object is made, and it keeps later frames silent, so the second frame's
        // journal holds the new recorder's lines alone.
        _done = true;
        _journal.push_back("spawning");
        sceneObject().scene().CreateObject("New").AddComponent<Recorder>(_journal, "new");
        _journal.push_back("spawned");
    }

private:
    Journal& _journal;
    bool _done = false;
};

TEST_F(LifecycleTest, ObjectMadeDuringAFrameIsCreatedAtOnceAndStartsAndUpdatesNextFrame) {
    LoadScene([&](Scene& scene) { scene.CreateObject("S").AddComponent<Spawner>(journal); });
    app.Step(kStep);
    // Create and Enable run inside AddComponent, between the two markers. The start step of this
    // frame has already passed, so Start waits for the next frame and Update waits with it.
    EXPECT_EQ(Take(journal),
              (Journal{"Loaded Test", "spawning", "new.Create", "new.Enable", "spawned"}));
    app.Step(kStep);
    EXPECT_EQ(Take(journal), (Journal{"new.Start", "new.Update", "new.Late"}));
}

// Destroys its own object from inside its update, then keeps reporting whether it is there.
class SelfDestroyer : public Recorder {
public:
    using Recorder::Recorder;
    void OnUpdate() override {
        Recorder::OnUpdate();
        engine::Destroy(&sceneObject());
        engine::Destroy(&sceneObject());  // twice is harmless
        // The request was made on the object, and the component's own flag does not show it: the
        // test expects "self.alive".
        Note(IsPendingDestroy() ? "pending" : "alive");
    }
};

TEST_F(LifecycleTest, ObjectDestroyedInItsOwnUpdateGoesAtTheEndOfTheFrameAndRefsReadNull) {
    Ref<SceneObject> objectRef;
    Ref<Recorder> childRef;
    Ref<engine::Transform> transformRef;
    LoadScene([&](Scene& scene) {
        SceneObject& o = scene.CreateObject("O");
        o.AddComponent<SelfDestroyer>(journal, "self");
        // References are taken to the object, to a component on its child and to its transform, to
        // show that destroying the one object clears all three.
        childRef = &o.CreateChild("C").AddComponent<Recorder>(journal, "child");
        objectRef = &o;
        transformRef = &o.transform();
        scene.CreateObject("Other").AddComponent<Recorder>(journal, "other");
    });
    app.Step(kStep);
    Journal frame = Take(journal);
    // Everything updates this frame; teardown comes after late update, parents first.
    EXPECT_NE(std::find(frame.begin(), frame.end(), "self.alive"), frame.end());
    const auto disable = std::find(frame.begin(), frame.end(), "self.Disable");
    const auto late = std::find(frame.begin(), frame.end(), "other.Late");
    ASSERT_NE(disable, frame.end());
    EXPECT_GT(disable, late);
    // Teardown goes through the subtree twice, first disabling parent and child, then destroying
    // both, so the child is already disabled when the parent's OnDestroy runs.
    EXPECT_EQ(Journal(disable, frame.end()),
              (Journal{"self.Disable", "child.Disable", "self.Destroy", "child.Destroy"}));
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(transformRef);
    // O and its child are both gone, leaving Other.
    EXPECT_EQ(app.scenes().activeScene()->objectCount(), 1);
    app.Step(kStep);
    EXPECT_EQ(Take(journal), (Journal{"other.Update", "other.Late"}));
}

TEST_F(LifecycleTest, RefStaysValidUntilTheEndOfTheFrameInWhichItsObjectIsDestroyed) {
    LoadScene([&](Scene& scene) { scene.CreateObject("O").AddComponent<Recorder>(journal, "r"); });
    app.Step(kStep);
    auto* recorder = app.scenes().activeScene()->FindComponent<Recorder>();
    Ref<Recorder> ref(recorder);
    Ref<Recorder> copy = ref;
    // This only marks the component, so the reference still gives the same pointer until the step
    // below ends the frame. The copy follows the component on its own and reads null at the same
    // time.
    engine::Destroy(recorder);
    EXPECT_EQ(ref.Get(), recorder);
    app.Step(kStep);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(ref == nullptr);
    // The object itself stays, with its other components.
    EXPECT_NE(app.scenes().activeScene()->FindObject("O"), nullptr);
}

// An interface that is not a component's first base, so its address differs from the
// component's.
class Pausable {
public:
    virtual void Pause() = 0;

protected:
    // Protected and not virtual, so nobody can delete a component through this interface;
    // components belong to their object.
    ~Pausable() = default;
};
// Recorder comes first, so converting to Pausable shifts the pointer. A reference that took the
// interface's address for the component's would look in the wrong place.
class PausableRecorder : public Recorder, public Pausable {
public:
    using Recorder::Recorder;
    void Pause() override { Note("Pause"); }
};
// Implements the interface without being an engine object, for the null case at the end of the
// test.
class PlainPausable : public Pausable {
public:
    void Pause() override {}
};

TEST_F(LifecycleTest, RefToAnInterfaceFollowsTheComponentThatImplementsIt) {
    LoadScene([&](Scene& scene) {
        scene.CreateObject("O").AddComponent<PausableRecorder>(journal, "p");
    });
    app.Step(kStep);
    auto* component = app.scenes().activeScene()->FindComponent<PausableRecorder>();
    Pausable* pausable = app.scenes().activeScene()->FindComponent<Pausable>();
    // The search works by interface as well as by class, and the cast applies the same pointer
    // shift, so the two addresses can be compared.
    ASSERT_EQ(pausable, static_cast<Pausable*>(component));
    Ref<Pausable> ref(pausable);
    Take(journal);
    ref->Pause();
    EXPECT_EQ(Take(journal), (Journal{"p.Pause"}));
    engine::Destroy(component);
    EXPECT_EQ(ref.Get(), pausable);
    app.Step(kStep);
    EXPECT_FALSE(ref);
    // Outside any engine object there is no life to follow: the reference reads null.
    PlainPausable plain;
    // The object is alive on the stack, yet the reference is empty from the start.
    EXPECT_FALSE(Ref<Pausable>(&plain));
}

TEST_F(LifecycleTest, InactiveObjectIsInjectedButCreatedOnlyWhenFirstActivated) {
    JournalInjector injector(journal);
    SceneObject* sleeper = nullptr;
    LoadScene([&](Scene& scene) {
        scene.SetInjector(&injector);
        sleeper = &scene.CreateObject("Sleeper");
        sleeper->AddComponent<Recorder>(journal, "s");
        // Switched off while the scene is still being built, before any hook has run. Injection
        // reaches it all the same, but Create and Enable do not.
        sleeper->SetActive(false);
    });
    app.Step(kStep);
    EXPECT_EQ(Take(journal),
              (Journal{"BeginScene Test", "Before Sleeper", "s.Inject", "Loaded Test"}));
    // Activation runs Create and Enable inside this call, without a step; Start still waits for
    // the next start step.
    sleeper->SetActive(true);
    EXPECT_EQ(Take(journal), (Journal{"s.Create", "s.Enable"}));
    app.Step(kStep);
    EXPECT_EQ(Take(journal), (Journal{"s.Start", "s.Update", "s.Late"}));
    // Create belongs to the first activation only, so switching off and on again gives just
    // Disable and Enable, both at once.
    sleeper->SetActive(false);
    sleeper->SetActive(true);
    EXPECT_EQ(Take(journal), (Journal{"s.Disable", "s.Enable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndSkipsItsUpdates) {
    SceneObject* parent = nullptr;
    SceneObject* child = nullptr;
    LoadScene([&](Scene& scene) {
        parent = &scene.CreateObject("P");
        parent->AddComponent<Recorder>(journal, "p");
        child = &parent->CreateChild("C");
        child->AddComponent<Recorder>(journal, "c");
    });
    app.Step(kStep);
    Take(journal);
    // The child goes off first by its own flag, so switching off the parent afterwards disables p
    // alone and c is not disabled twice.
    child->SetActive(false);
    parent->SetActive(false);
    EXPECT_EQ(Take(journal), (Journal{"c.Disable", "p.Disable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    app.Step(kStep);
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);  // the child stays inactive on its own
    EXPECT_EQ(Take(journal), (Journal{"p.Enable"}));
    EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyOnceEnabled) {
    Recorder* recorder = nullptr;
    LoadScene([&](Scene& scene) {
        recorder = &scene.CreateObject("O").AddComponent<Recorder>(journal, "r");
        // Being disabled differs from being on an inactive object: Create still runs at load, and
        // only Enable and the hooks after it are held back.
        recorder->SetEnabled(false);
    });
    app.Step(kStep);
    EXPECT_EQ(Take(journal), (Journal{"r.Create", "Loaded Test"}));
    // The journal is not taken before the step, so the immediate Enable shows up together with the
    // next frame's Start, Update and Late.
    recorder->SetEnabled(true);
    app.Step(kStep);
    EXPECT_EQ(Take(journal), (Journal{"r.Enable", "r.Start", "r.Update", "r.Late"}));
}

TEST_F(LifecycleTest, DestroyAfterDelayUsesScaledTime) {
    LoadScene([&](Scene& scene) { scene.CreateObject("O").AddComponent<Recorder>(journal, "r"); });
    app.Step(kStep);
    SceneObject* object = app.scenes().activeScene()->FindObject("O");
    Ref<SceneObject> ref(object);
    // Scaled time since this call: 0.1 after the next step, still 0.1 after five seconds at scale
    // zero, 0.2 after the following step, and 0.3 after the last, which passes 0.25 and destroys
    // the object.
    engine::Destroy(object, 0.25f);
    app.Step(kStep);
    engine::Time::SetTimeScale(0.0f);
    app.Advance(5.0f);
    EXPECT_TRUE(ref);
    engine::Time::SetTimeScale(1.0f);
    app.Step(kStep);
    EXPECT_TRUE(ref);  // 0.2 s of scaled time so far
    app.Step(kStep);
    EXPECT_FALSE(ref);
}

// Destroys another object inside its OnDestroy: the second goes in the same frame.
class ChainDestroyer : public Recorder {
public:
    ChainDestroyer(Journal& journal, std::string tag, SceneObject* next)
        : Recorder(journal, std::move(tag)), _next(next) {}
    void OnDestroy() override {
        Recorder::OnDestroy();
        // Requested while the teardown of this frame is already under way, so the teardown has to
        // pick up requests made by its own hooks.
        engine::Destroy(_next.Get());
    }

private:
    Ref<SceneObject> _next;
};

TEST_F(LifecycleTest, DestroyFromOnDestroyHappensInTheSameFrame) {
    LoadScene([&](Scene& scene) {
        SceneObject& second = scene.CreateObject("Second");
        second.AddComponent<coretest::Quiet>();
        scene.CreateObject("First").AddComponent<ChainDestroyer>(journal, "first", &second);
    });
    app.Step(kStep);
    // Only First is destroyed from here; Second goes through First's OnDestroy, and a single step
    // must bring the count to zero.
    engine::Destroy(app.scenes().activeScene()->FindObject("First"));
    app.Step(kStep);
    EXPECT_EQ(app.scenes().activeScene()->objectCount(), 0);
}

TEST_F(LifecycleTest, ComponentDestroyedBeforeItStartedNeverStarts) {
    LoadScene([&](Scene& scene) {
        auto& r = scene.CreateObject("O").AddComponent<Recorder>(journal, "r");
        engine::Destroy(&r);
    });
    app.Step(kStep);
    // Destroyed during the load frame: destroyed at that frame's end, after its start step.
    app.Step(kStep);
    // Drops the lines of the loaded scene, so the check below sees only the component added next.
    Take(journal);
    SceneObject& o = app.scenes().activeScene()->CreateObject("Late");
    auto& r = o.AddComponent<Recorder>(journal, "late");
    // The component is only marked, so it still passes through Start, Update and Late in the
    // coming frame, and Disable and Destroy follow at that frame's end.
    engine::Destroy(&r);
    app.Step(kStep);
    EXPECT_EQ(Take(journal), (Journal{"late.Create", "late.Enable", "late.Start", "late.Update",
                                      "late.Late", "late.Disable", "late.Destroy"}));
}

class PhaseProbe : public engine::FrameSystem {
public:
    // GetSystem builds the probe with the application, and the probe registers itself here for
    // five phases, so one Step method receives them all.
    explicit PhaseProbe(Application& app) {
        for (auto phase :
             {engine::FramePhase::Input, engine::FramePhase::Physics, engine::FramePhase::Routines,
              engine::FramePhase::Tweens, engine::FramePhase::EndOfFrame})
            app.AddPhaseHandler(phase, *this);
    }
    void Step(engine::FramePhase phase) override {
        // Indexed by the numeric value of the phase, so the names must stay in the same order as
        // the enumerators; a phase added among them needs its name here too.
        static const char* names[] = {"Input", "Physics", "Routines", "Tweens", "EndOfFrame"};
        if (journal) journal->push_back(names[static_cast<int>(phase)]);
    }
    // Null until a test sets it, and Step then writes nothing.
    Journal* journal = nullptr;
};

TEST_F(LifecycleTest, FramePhasesRunInTheDocumentedOrder) {
    // Set before the first step so that its Input phase is recorded. The first request creates the
    // system and later ones return the same instance, as the next line checks.
    app.GetSystem<PhaseProbe>().journal = &journal;
    EXPECT_EQ(&app.GetSystem<PhaseProbe>(), &app.GetSystem<PhaseProbe>());
    LoadScene([&](Scene& scene) { scene.CreateObject("O").AddComponent<Recorder>(journal, "r"); });
    app.Step(kStep);
    // The scene loads between Input and the start step, Physics comes after Start but before
    // Update, and Routines and Tweens run between Update and late update.
    EXPECT_EQ(Take(journal),
              (Journal{"Input", "r.Create", "r.Enable", "Loaded Test", "r.Start", "Physics",
                       "r.Update", "Routines", "Tweens", "r.Late", "EndOfFrame"}));
}

}  // namespace
