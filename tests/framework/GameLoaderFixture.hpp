#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/Installer.hpp"
#include "engine/di/ProjectContext.hpp"
#include "engine/save/SaveStore.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/records/LevelEconomy.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/records/WorldSetting.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/scenes/TransitionView.hpp"

namespace loadertest {

// What the project-wide installer binds for the loader: the loader and the transition, found
// among the persistent objects.
class LoaderInstaller : public engine::ComponentInstaller {
public:
    void InstallBindings(engine::Context& context) override {
        context.Bind<GameLoader>().FromHierarchy();
        context.Bind<TransitionView>().FromHierarchy();
    }
};

// A fresh asset set: worlds "W0", "W1"... with levels "W0L0", "W0L1"...
struct Assets {
    std::deque<WorldSetting> worlds;
    std::deque<LevelSetting> levels;
    std::deque<LevelEconomy> economies;

    std::vector<WorldSetting*> MakeWorlds(const std::vector<int>& levelCounts) {
        std::vector<WorldSetting*> list;
        for (int levelCount : levelCounts) {
            WorldSetting& world = worlds.emplace_back();
            world.name = "W" + std::to_string(list.size());
            world.worldName = world.name;
            for (int i = 0; i < levelCount; ++i)
                world.levelSettingList.push_back(&Level(world.name + "L" + std::to_string(i)));
            list.push_back(&world);
        }
        return list;
    }
    LevelSetting& Level(const std::string& name) {
        LevelSetting& level = levels.emplace_back();
        level.name = name;
        return level;
    }
    LevelEconomy* Economy(const std::string& name) {
        LevelEconomy& economy = economies.emplace_back();
        economy.name = name;
        return &economy;
    }
};

// The integers of the default store, by key.
inline std::map<std::string, int> Stored() {
    std::map<std::string, int> values;
    engine::SaveStore& store = engine::SaveStore::Default();
    for (const std::string& key : store.Keys()) values[key] = store.LoadInt(key, -999);
    return values;
}

inline void Store(const std::map<std::string, int>& values) {
    for (const auto& [key, value] : values) engine::SaveStore::Default().SaveInt(key, value);
}

// An application whose persistent project object carries the loader and, below it, the
// transition (a cover object holding a mask of scale 1 that closes to toScale 5).
class LoaderFixture : public ::testing::Test {
protected:
    LoaderFixture() { engine::SaveStore::ResetDefault(); }
    ~LoaderFixture() override {
        app.reset();
        engine::SaveStore::ResetDefault();
    }

    // Starts (or restarts) the application; `configure` sets the loader's fields before it is
    // created. The store is kept, as it would be on the device.
    GameLoader& Boot(std::function<void(GameLoader&)> configure = {}, bool withTransition = true) {
        app.reset();
        app = std::make_unique<engine::Application>();
        GameLoader* made = nullptr;
        engine::ProjectContext::Create(app->scenes(), [&](engine::ProjectContext& project) {
            engine::SceneObject& root = project.sceneObject();
            root.AddComponent<LoaderInstaller>();
            made = &root.AddComponent<GameLoader>();
            made->worldSettings = worlds;
            if (withTransition) {
                engine::SceneObject& holder = root.CreateChild("Transition");
                transition = &holder.AddComponent<TransitionView>();
                engine::SceneObject& cover = holder.CreateChild("Cover");
                engine::SceneObject& mask = cover.CreateChild("Mask");
                transition->transitionParent = cover;
                transition->transitionMask = mask.AddComponent<engine::RectTransform>();
                transition->toScale = 5.0f;
                coverObject = &cover;
                maskObject = &mask;
            }
            if (configure) configure(*made);
        });
        loader = made;
        return *made;
    }

    int WorldIndex() const { return loader->GetWorldIndex(loader->CurrentWorldSetting()); }
    int LevelIndex() const { return loader->GetLevelIndex(loader->CurrentLevelSetting()); }

    engine::CapturingLogSink log;
    Assets assets;
    std::vector<WorldSetting*> worlds;
    std::unique_ptr<engine::Application> app;
    GameLoader* loader = nullptr;
    TransitionView* transition = nullptr;
    engine::SceneObject* coverObject = nullptr;
    engine::SceneObject* maskObject = nullptr;
};

}  // namespace loadertest
