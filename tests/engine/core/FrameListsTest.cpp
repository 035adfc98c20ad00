#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "tests/engine/core/CoreTestSupport.hpp"

// The frame loop keeps who runs beside its update lists, and a scene frees only what was
// destroyed: these follow every change that must reach those lists.

namespace {

using coretest::EarlyRecorder;
using coretest::Recorder;
using coretest::Take;
using engine::Application;
using engine::Scene;
using engine::SceneObject;
using Journal = std::vector<std::string>;

constexpr float kStep = 0.1f;

// Runs a one-off action from its update, before the recorders after it in the list.
class Meddler : public engine::Component {
public:
    static constexpr int kExecutionOrder = -20;
    void OnUpdate() override {
        if (!act) return;
        auto run = std::move(act);
        act = nullptr;
        run();
    }
    std::function<void()> act;
};

// Writes its tag to a journal when freed.
class Freed : public engine::Component {
public:
    Freed(Journal& journal, std::string tag) : _journal(&journal), _tag(std::move(tag)) {}
    ~Freed() override { _journal->push_back("freed " + _tag); }

private:
    Journal* _journal;
    std::string _tag;
};

class FrameListsTest : public ::testing::Test {
protected:
    Scene& scene() { return *app.scenes().activeScene(); }
    void Load(std::function<void(Scene&)> build) {
        app.scenes().Register("Test", std::move(build));
        app.scenes().LoadSceneAsync("Test");
        app.Step(kStep);
        Take(journal);
    }
    // Only the per-frame hooks of the next frame.
    Journal NextFrame() {
        app.Step(kStep);
        Journal frame;
        for (const std::string& line : Take(journal))
            if (line.ends_with(".Update") || line.ends_with(".Late")) frame.push_back(line);
        return frame;
    }

    Journal journal;
    Application app;
};

TEST_F(FrameListsTest, UpdatesFollowEveryChangeOfWhoRunsInTheSamePassAndAfterTheListsChange) {
    Meddler* meddler = nullptr;
    Recorder* a = nullptr;
    Recorder* b = nullptr;
    Recorder* c = nullptr;
    SceneObject* cObject = nullptr;
    Load([&](Scene& s) {
        meddler = &s.CreateObject("M").AddComponent<Meddler>();
        a = &s.CreateObject("A").AddComponent<Recorder>(journal, "a");
        b = &s.CreateObject("B").AddComponent<Recorder>(journal, "b");
        cObject = &s.CreateObject("C");
        c = &cObject->AddComponent<Recorder>(journal, "c");
    });
    const Journal all = {"a.Update", "b.Update", "c.Update", "a.Late", "b.Late", "c.Late"};
    EXPECT_EQ(NextFrame(), all);

    // Switched off and on again by an update earlier in the same pass.
    meddler->act = [&] {
        b->SetEnabled(false);
        cObject->SetActive(false);
    };
    EXPECT_EQ(NextFrame(), (Journal{"a.Update", "a.Late"}));
    meddler->act = [&] {
        b->SetEnabled(true);
        cObject->SetActive(true);
    };
    EXPECT_EQ(NextFrame(), all);

    // A component destroyed ahead of the others leaves the lists; the flags of those behind it
    // still reach the right place.
    engine::Destroy(a);
    EXPECT_EQ(NextFrame(), all);
    meddler->act = [&] { c->SetEnabled(false); };
    EXPECT_EQ(NextFrame(), (Journal{"b.Update", "b.Late"}));
    c->SetEnabled(true);
    EXPECT_EQ(NextFrame(), (Journal{"b.Update", "c.Update", "b.Late", "c.Late"}));

    // One that joins ahead of them in the order runs first, and the others' flags still reach
    // their own places.
    auto& early = scene().CreateObject("E").AddComponent<EarlyRecorder>(journal, "early");
    EXPECT_EQ(NextFrame(),
              (Journal{"early.Update", "b.Update", "c.Update", "early.Late", "b.Late", "c.Late"}));
    meddler->act = [&] { b->SetEnabled(false); };
    EXPECT_EQ(NextFrame(), (Journal{"early.Update", "c.Update", "early.Late", "c.Late"}));
    early.SetEnabled(false);
    b->SetEnabled(true);
    EXPECT_EQ(NextFrame(), (Journal{"b.Update", "c.Update", "b.Late", "c.Late"}));

    // Enabled before it ever started: it starts at the next start step, not in this pass.
    auto& fresh = cObject->AddComponent<Recorder>(journal, "fresh");
    fresh.SetEnabled(false);
    EXPECT_EQ(NextFrame(), (Journal{"b.Update", "c.Update", "b.Late", "c.Late"}));
    meddler->act = [&] { fresh.SetEnabled(true); };
    EXPECT_EQ(NextFrame(), (Journal{"b.Update", "c.Update", "b.Late", "c.Late"}));
    EXPECT_EQ(NextFrame(),
              (Journal{"b.Update", "c.Update", "fresh.Update", "b.Late", "c.Late", "fresh.Late"}));

    // Destroyed mid-frame: it still runs until the frame's end, then never again.
    meddler->act = [&] { engine::Destroy(cObject); };
    EXPECT_EQ(NextFrame(),
              (Journal{"b.Update", "c.Update", "fresh.Update", "b.Late", "c.Late", "fresh.Late"}));
    EXPECT_EQ(NextFrame(), (Journal{"b.Update", "b.Late"}));
}

TEST_F(FrameListsTest, AReapFreesWhatWasDestroyedInTheScenesOrderAndKeepsTheRest) {
    SceneObject* objects[5] = {};
    Load([&](Scene& s) {
        for (int i = 0; i < 5; ++i) {
            const std::string name(1, static_cast<char>('a' + i));
            objects[i] = &s.CreateObject(name);
            objects[i]->AddComponent<Freed>(journal, name);
        }
        // A second component on d, and a child under e.
        objects[3]->AddComponent<Freed>(journal, "d2");
        objects[4]->CreateChild("e child").AddComponent<Freed>(journal, "e child");
    });
    SceneObject* child = scene().FindObject("e child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(scene().objectCount(), 6);

    // Destroyed out of order, objects and components mixed: the destroyed components of the
    // objects that stay go first, then the objects, each in the scene's order.
    engine::Destroy(objects[4]);
    engine::Destroy(objects[3]->components()[1].get());
    engine::Destroy(objects[1]);
    engine::Destroy(objects[0]->components()[0].get());
    app.Step(kStep);
    EXPECT_EQ(Take(journal),
              (Journal{"freed a", "freed d2", "freed b", "freed e", "freed e child"}));
    EXPECT_EQ(scene().objectCount(), 3);
    for (const char* name : {"a", "c", "d"}) EXPECT_NE(scene().FindObject(name), nullptr) << name;
    for (const char* name : {"b", "e", "e child"})
        EXPECT_EQ(scene().FindObject(name), nullptr) << name;
    EXPECT_TRUE(objects[0]->components().empty());
    EXPECT_EQ(objects[3]->components().size(), 1u);
    EXPECT_EQ(scene().FindComponent<Freed>(), objects[2]->components()[0].get());

    // The scene goes on as before: more made, more destroyed, the rest freed with the scene.
    SceneObject& f = scene().CreateObject("f");
    f.AddComponent<Freed>(journal, "f");
    engine::Destroy(objects[2]);
    app.Step(kStep);
    EXPECT_EQ(Take(journal), (Journal{"freed c"}));
    std::vector<SceneObject*> roots = scene().RootObjects();
    EXPECT_EQ(roots, (std::vector<SceneObject*>{objects[0], objects[3], &f}));
}

}  // namespace
