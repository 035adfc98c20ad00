#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/routine/Task.hpp"

namespace engine {
class SceneObject;
class SignalBus;
}  // namespace engine
class FtueSequence;
class GameLoader;
class WaveSpawner;

// The first battle's lessons of the light-ray board: dropping a unit when the level starts, then,
// each time the board opens after a wave, the lesson of that wave.
class DynelFtueController : public engine::Component {
public:
    // Real time between the scene's start, or the board's opening, and a lesson.
    static constexpr float kLessonDelaySeconds = 0.75f;

    engine::Ref<FtueSequence> dropUnitSequence;
    engine::Ref<FtueSequence> dropPipeSequence;
    engine::Ref<FtueSequence> morePipesSequence;
    engine::Ref<FtueSequence> mergeSequence;
    engine::Ref<FtueSequence> laneSequence;
    engine::Ref<engine::SceneObject> refreshButton;
    engine::Ref<engine::SceneObject> bin;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    bool CanShowCoreFtue() const;
    void OnWaveCompleted();
    // The lesson for that many completed waves, or null.
    FtueSequence* LessonFor(int completedWaves) const;

private:
    engine::Task StartFirstLesson(engine::CancellationToken token);
    engine::Task StartWaveLesson(engine::CancellationToken token);

    GameLoader* _gameLoader = nullptr;
    engine::SignalBus* _signal = nullptr;
    WaveSpawner* _waveSpawner = nullptr;
    engine::ScopedConnections _subscriptions;
};
