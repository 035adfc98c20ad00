/*
 * Runs the loading scene: it finds the menu scene's registry index by the name GameLoader gives,
 * fills the bar over loadDuration, and then loads the scene asynchronously. The routine lives
 * across frames, so it checks its references again before later uses.
 */
#include "framework/scenes/AsyncLoader.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/scenes/GameLoader.hpp"

void AsyncLoader::Inject(engine::Resolver& resolver) {
    _gameLoader = resolver.Resolve<GameLoader>();
}

void AsyncLoader::OnStart() {
    GameLoader* loader = _gameLoader.Get();
    if (!loader) {
        engine::Log::Error("AsyncLoader: no GameLoader to name the menu scene.");
        return;
    }
    const engine::SceneManager& scenes = engine::Application::Current().scenes();
    const std::string& menu = loader->MenuSceneName();
    // LoadScene takes an index, so the name is searched for in the registry; the first match is
    // used.
    for (int index = 0; index < scenes.registeredCount(); ++index) {
        if (scenes.NameOf(index) == menu) {
            LoadScene(index);
            return;
        }
    }
    engine::Log::Error("AsyncLoader: the menu scene '" + menu + "' is not in the build list.");
}

void AsyncLoader::LoadScene(int sceneId) {
    engine::StartRoutine(*this, Loading(sceneId));
}

engine::Routine AsyncLoader::Loading(int sceneId) {
    if (!loadingScreen || !loadingBarSlider) {
        engine::Log::Error("Loading screen or loading bar slider is not set.");
        co_return;
    }
    loadingScreen->SetActive(true);
    // The bar shows time, not the load: the load starts once it is full.
    float elapsed = 0.0f;
    // A loadDuration of 0 skips the loop, so the division below never sees it. With 2 seconds, 0.5
    // elapsed shows 0.25; the last frame can overshoot, hence the clamp to 1.
    while (elapsed < loadDuration) {
        elapsed += engine::Time::deltaTime();
        if (engine::Slider* bar = loadingBarSlider.Get())
            bar->SetValue(std::clamp(elapsed / loadDuration, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    std::shared_ptr<engine::SceneLoad> operation =
        engine::Application::Current().scenes().LoadSceneAsync(sceneId);
    if (!operation) co_return;  // the scene manager logged why
    while (!operation->isDone()) co_await engine::NextFrame();
    // The screen may have gone while the load was running.
    if (loadingScreen) loadingScreen->SetActive(false);
}
