#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/ui/Slider.hpp"

class GameLoader;

// The loading scene: fills its bar over loadDuration, then opens the menu scene.
class AsyncLoader : public engine::Component {
public:
    engine::Ref<engine::SceneObject> loadingScreen;
    engine::Ref<engine::Slider> loadingBarSlider;
    float loadDuration = 2.0f;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;

    // Starts the loading routine for the scene at that registry index.
    void LoadScene(int sceneId);

private:
    engine::Routine Loading(int sceneId);

    engine::Ref<GameLoader> _gameLoader;
};
