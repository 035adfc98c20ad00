/*
 * Builds the loading scene by hand: a full-screen group holding a title and a progress bar, and an
 * AsyncLoader that is handed both.
 */
#include "content/LoadingScene.hpp"

#include "content/UiParts.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/ui/Slider.hpp"
#include "framework/scenes/AsyncLoader.hpp"

void BuildLoadingScene(engine::Scene& scene) {
    engine::SceneContext::Create(scene);
    engine::SceneObject& canvas = ui_parts::Canvas(scene, "LoadingCanvas", 0);
    engine::SceneObject& screen = ui_parts::Group(
        canvas, "LoadingScreen", {}, {ui_parts::kScreenWidth, ui_parts::kScreenHeight});
    ui_parts::Label(screen, "Title", {0.0f, 300.0f}, "Loading");
    engine::Slider& bar = ui_parts::Bar(screen, "LoadingBar", {0.0f, -600.0f});
    auto& loader = scene.CreateObject("Loader").AddComponent<AsyncLoader>();
    // The loader has its own object outside the canvas, so switching the screen off does not
    // switch the loader off.
    loader.loadingScreen = screen;
    loader.loadingBarSlider = bar;
    loader.loadDuration = 1.0f;
}
