#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/Context.hpp"
#include "engine/save/SaveStore.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/scenes/TransitionView.hpp"
#include "tests/framework/GameLoaderFixture.hpp"
#include "tests/framework/WidgetTestSupport.hpp"

namespace menu_test {

using widget_test::kStep;

// The project object with the global tooltips and the game loader over one world of five
// levels, and a menu scene whose bindings a test writes in place.
class MenuFixture : public widget_test::WidgetFixture {
protected:
    // The store is set up first, as the device would hold it: the progression and the level.
    void Boot(int progression = 1) {
        engine::SaveStore::Default().SaveInt(GameLoader::ProgressionKey, progression);
        engine::SaveStore::Default().SaveInt(GameLoader::LevelKey, progression - 1);
        worlds = assets.MakeWorlds({5});
        BootProject([&](engine::SceneObject& project) {
            tooltips.Build(project);
            loader = &project.AddComponent<GameLoader>();
            loader->worldSettings = worlds;
            engine::SceneObject& holder = project.CreateChild("Transition");
            auto& transition = holder.AddComponent<TransitionView>();
            engine::SceneObject& cover = holder.CreateChild("Cover");
            transition.transitionParent = cover;
            transition.transitionMask =
                cover.CreateChild("Mask").AddComponent<engine::RectTransform>();
        });
        app.SetFrameStep(kStep);
    }

    // Loads "MenuOnly" with `install`'s bindings and what `build` adds under a root canvas.
    engine::Scene& LoadMenu(std::function<void(engine::Context&)> install,
                            std::function<void(engine::SceneObject& canvas)> build) {
        menuInstaller.install = std::move(install);
        return LoadScene("MenuOnly", {&menuInstaller}, [build](engine::Scene& scene) {
            engine::SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<engine::RectTransform>();
            widget_test::MakeCanvas(canvas);
            if (build) build(canvas);
        });
    }

    // Steps whole frames until `seconds` more have passed.
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < frames; ++i) app.Step(kStep);
    }

    loadertest::Assets assets;
    std::vector<WorldSetting*> worlds;
    GameLoader* loader = nullptr;
    widget_test::InlineInstaller menuInstaller;
};

}  // namespace menu_test
