/*
 * Checks how scenes load by name or index, how objects in the persistent scene outlive those
 * loads, and how a template is spawned into a live scene. Recorder components and the load and
 * unload handlers write to one journal, so a single list shows the order of everything. A load
 * request takes effect in the next Step, so the tests request, step, then read. Take empties the
 * journal as it returns it, which limits the next check to what happened since.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "tests/engine/core/CoreTestSupport.hpp"

namespace {

using coretest::Recorder;
using coretest::Take;
using engine::Application;
using engine::Scene;
using engine::SceneObject;
using Journal = std::vector<std::string>;

class SceneManagerTest : public ::testing::Test {
protected:
    // Registration order sets the build index: Menu becomes 0 and Battle 1, which the tests rely
    // on when they load by number or ask for a name.
    void SetUp() override {
        app.scenes().Register("Menu", [this](Scene& s) {
            s.CreateObject("MenuRoot").AddComponent<Recorder>(journal, "menu");
        });
        app.scenes().Register("Battle", [this](Scene& s) {
            s.CreateObject("BattleRoot").AddComponent<Recorder>(journal, "battle");
        });
        app.scenes().OnSceneLoaded.Add(
            [this](std::string_view name) { journal.push_back("Loaded " + std::string(name)); });
        app.scenes().OnSceneUnloaded.Add(
            [this](std::string_view name) { journal.push_back("Unloaded " + std::string(name)); });
    }

    // Declared before the application so that it is destroyed after it: components and event
    // handlers may still write here during teardown.
    Journal journal;
    Application app;
};

TEST_F(SceneManagerTest, LoadFinishesOnTheNextFrameAndReplacesTheOldScene) {
    auto first = app.scenes().LoadSceneAsync(0);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isDone());
    EXPECT_EQ(app.scenes().activeScene(), nullptr);
    app.Step(0.1f);
    EXPECT_TRUE(first->isDone());
    EXPECT_EQ(app.scenes().activeScene()->name(), "Menu");
    EXPECT_EQ(app.scenes().activeScene()->registryIndex(), 0);
    Take(journal);

    auto second = app.scenes().LoadSceneAsync("Battle");
    ASSERT_TRUE(second);
    bool completed = false;
    second->OnCompleted.Add([&] { completed = true; });
    EXPECT_EQ(app.scenes().activeScene()->name(), "Menu");  // still this frame
    app.Step(0.1f);
    EXPECT_TRUE(completed);
    // The old scene is fully torn down before the new one is built, and Loaded comes after Enable
    // but before Start. The new scene also gets its first Start, Update and Late within the Step
    // that loaded it.
    EXPECT_EQ(Take(journal), (Journal{"menu.Disable", "menu.Destroy", "Unloaded Menu",
                                      "battle.Create", "battle.Enable", "Loaded Battle",
                                      "battle.Start", "battle.Update", "battle.Late"}));
    EXPECT_EQ(app.scenes().FindComponent<Recorder>()->tag(), "battle");
}

TEST_F(SceneManagerTest, PersistentObjectsLiveAcrossLoadsAndAreFoundFirst) {
    Scene& persistent = app.scenes().persistentScene();
    EXPECT_TRUE(persistent.isLoaded());
    SceneObject& context = persistent.CreateObject("ProjectContext");
    engine::Ref<Recorder> keeper(&context.AddComponent<Recorder>(journal, "keeper"));
    // The persistent scene is already loaded, so a component added there is created and enabled at
    // once; its Start waits for the first Step.
    EXPECT_EQ(Take(journal), (Journal{"keeper.Create", "keeper.Enable"}));
    app.scenes().LoadSceneAsync("Menu");
    app.Step(0.1f);
    app.scenes().LoadSceneAsync("Battle");
    app.Step(0.1f);
    EXPECT_TRUE(keeper);
    EXPECT_EQ(app.scenes().FindComponent<Recorder>(), keeper.Get());
    Journal keeperLines;
    for (const auto& line : Take(journal))
        if (line.starts_with("keeper")) keeperLines.push_back(line);
    // Two Steps give one Start and two pairs of Update and Late. A Disable or Destroy line here
    // would mean that a load had touched the persistent scene.
    EXPECT_EQ(keeperLines, (Journal{"keeper.Start", "keeper.Update", "keeper.Late", "keeper.Update",
                                    "keeper.Late"}));
}

TEST_F(SceneManagerTest, UnknownScenesAreLoggedAndLoadNothing) {
    engine::CapturingLogSink log;
    EXPECT_EQ(app.scenes().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(app.scenes().LoadSceneAsync(7), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Nowhere' is not registered"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No scene at build index 7"));
    app.Step(0.1f);
    EXPECT_EQ(app.scenes().activeScene(), nullptr);
    EXPECT_EQ(app.scenes().registeredCount(), 2);
    EXPECT_EQ(app.scenes().NameOf(1), "Battle");
}

TEST_F(SceneManagerTest, SpawnedTemplateWakesAsOneHierarchyWithPlacementAndParent) {
    app.scenes().LoadSceneAsync("Menu");
    app.Step(0.1f);
    Take(journal);
    engine::ObjectTemplate unit{"Unit", [this](SceneObject& root) {
                                    root.AddComponent<Recorder>(journal, "body");
                                    root.CreateChild("Weapon").AddComponent<Recorder>(journal,
                                                                                      "weapon");
                                }};
    SceneObject* holder = app.scenes().activeScene()->FindObject("MenuRoot");
    holder->transform().SetPosition({10, 0, 0});
    SceneObject* spawned =
        engine::Spawn(unit, {1, 2, 3}, engine::Quaternion::Identity(), &holder->transform());
    ASSERT_NE(spawned, nullptr);
    // Both Create calls come before the first Enable, so the weapon already exists when the body
    // is enabled.
    EXPECT_EQ(Take(journal),
              (Journal{"body.Create", "weapon.Create", "body.Enable", "weapon.Enable"}));
    EXPECT_EQ(spawned->name(), "Unit");
    EXPECT_EQ(spawned->transform().parent(), &holder->transform());
    EXPECT_EQ(spawned->transform().position(), engine::Vector3(1, 2, 3));
    // Spawn takes a world position: under a holder at x = 10, world x = 1 becomes local 1 - 10 =
    // -9.
    EXPECT_EQ(spawned->transform().localPosition(), engine::Vector3(-9, 2, 3));
    EXPECT_NE(spawned->transform().Find("Weapon"), nullptr);

    engine::CapturingLogSink log;
    EXPECT_EQ(engine::Spawn(engine::ObjectTemplate{"Empty", {}}), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Empty' has no builder"));
}

}  // namespace
