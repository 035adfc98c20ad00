#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"

namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

class TransformChangesTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.scenes().Register("S", [](engine::Scene&) {});
        app.scenes().LoadSceneAsync(0);
        app.Step(0.1f);
        scene = app.scenes().activeScene();
    }
    engine::Application app;
    engine::Scene* scene = nullptr;
};

// What reads the count to skip work (the physics world's shapes) relies on it moving on with
// every write of other bits, through every setter, and on nothing else.
TEST_F(TransformChangesTest, EveryNewValueMovesItOnAndTheSameBitsDoNot) {
    engine::SceneObject& parent = scene->CreateObject("Parent");
    parent.transform().SetPosition({1, 2, 3});
    parent.transform().SetEulerAngles({0, 90, 0});
    Transform& t = scene->CreateObject("Child").transform();
    t.SetParent(&parent.transform());
    t.SetLocalPosition({1, 0, 0});

    struct Case {
        std::string name;
        std::function<void()> change;
        std::function<void()> same;
    };
    const std::vector<Case> cases = {
        {"local position",
         [&] {
             t.SetLocalPosition({2, 0, 0});
         },
         [&] { t.SetLocalPosition(t.localPosition()); }},
        {"local rotation",
         [&] {
             t.SetLocalRotation(Quaternion::Euler({0, 10, 0}));
         },
         [&] { t.SetLocalRotation(t.localRotation()); }},
        {"local scale",
         [&] {
             t.SetLocalScale({2, 2, 2});
         },
         [&] { t.SetLocalScale(t.localScale()); }},
        {"local euler angles",
         [&] {
             t.SetLocalEulerAngles({0, 20, 0});
         },
         [&] {
             t.SetLocalEulerAngles({0, 20, 0});
         }},
        {"position",
         [&] {
             t.SetPosition({5, 5, 5});
         },
         [&] {
             t.SetPosition({5, 5, 5});
         }},
        {"rotation",
         [&] {
             t.SetRotation(Quaternion::Euler({0, 45, 0}));
         },
         [&] { t.SetLocalRotation(t.localRotation()); }},
        {"translate",
         [&] {
             t.Translate({0, 1, 0});
         },
         [&] { t.SetLocalPosition(t.localPosition()); }},
        {"local rotate",
         [&] {
             t.Rotate({0, 30, 0});
         },
         [&] { t.SetLocalRotation(t.localRotation()); }},
        {"new parent", [&] { t.SetParent(nullptr); }, [&] { t.SetParent(nullptr); }},
        {"parent again", [&] { t.SetParent(&parent.transform(), false); },
         [&] { t.SetParent(&parent.transform(), false); }},
    };
    // Only the child is watched: its changes move the watched count with its own.
    t.MarkWatched();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint32_t before = t.changes();
        const std::uint32_t parentBefore = parent.transform().changes();
        const std::uint64_t watchedBefore = Transform::watchedChanges();
        c.change();
        EXPECT_NE(t.changes(), before);
        EXPECT_NE(Transform::watchedChanges(), watchedBefore);
        const std::uint32_t after = t.changes();
        const std::uint64_t watchedAfter = Transform::watchedChanges();
        c.same();
        EXPECT_EQ(t.changes(), after);
        EXPECT_EQ(Transform::watchedChanges(), watchedAfter);
        // A child's change is its own: the parent's count stays.
        EXPECT_EQ(parent.transform().changes(), parentBefore);
    }
    // A transform nobody watches changes without moving the watched count.
    const std::uint64_t watched = Transform::watchedChanges();
    parent.transform().SetPosition({7, 7, 7});
    scene->CreateObject("Other").transform().SetParent(&parent.transform());
    EXPECT_EQ(Transform::watchedChanges(), watched);

    // Equal as numbers, not as bits: what is made from it may differ, so it counts.
    t.SetLocalPosition({0.0f, 0.0f, 0.0f});
    const std::uint32_t positive = t.changes();
    t.SetLocalPosition({-0.0f, 0.0f, 0.0f});
    EXPECT_NE(t.changes(), positive);
}

}  // namespace
