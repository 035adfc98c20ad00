/*
 * Starts the lessons of the first battle, and only while the loader's progression is 1. The
 * scene's start leads to the unit lesson; each OpenInventory signal leads to the lesson picked by
 * the spawner's wave index. Both paths first wait the same real-time delay in a task that holds
 * this component's destroy token.
 */
#include "tutorial/DynelFtueController.hpp"

#include "battle/lanes/WaveSpawner.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/routine/Cancellation.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "tutorial/FtueSequence.hpp"

void DynelFtueController::Inject(engine::Resolver& resolver) {
    // Both lookups may give null: without a loader CanShowCoreFtue is false, and without a spawner
    // StartWaveLesson ends after its delay.
    _gameLoader = resolver.TryResolve<GameLoader>();
    _signal = &resolver.signalBus();
    _waveSpawner = resolver.TryResolve<WaveSpawner>();
}

void DynelFtueController::OnEnable() {
    if (_signal)
        _subscriptions += _signal->Connect<CombatSignals::OpenInventory>(
            this, &DynelFtueController::OnWaveCompleted);
}

void DynelFtueController::OnDisable() {
    _subscriptions.Clear();
}

void DynelFtueController::OnStart() {
    engine::RunTask(StartFirstLesson(engine::GetDestroyToken(*this)));
}

bool DynelFtueController::CanShowCoreFtue() const {
    return _gameLoader && _gameLoader->CurrentProgression() == 1;
}

engine::Task DynelFtueController::StartFirstLesson(engine::CancellationToken token) {
    co_await engine::DelayUnscaled(kLessonDelaySeconds, token);
    // Checked after the wait, so the progression at that moment decides. The wave lesson checks
    // before its wait instead.
    if (!CanShowCoreFtue()) co_return;
    if (refreshButton) refreshButton->SetActive(false);
    if (dropUnitSequence) dropUnitSequence->StartSequence();
    if (bin) bin->SetActive(false);
}

void DynelFtueController::OnWaveCompleted() {
    if (!CanShowCoreFtue()) return;
    engine::RunTask(StartWaveLesson(engine::GetDestroyToken(*this)));
}

// An index of 2 gives morePipesSequence; 0, or anything above 4, gives no lesson.
FtueSequence* DynelFtueController::LessonFor(int completedWaves) const {
    switch (completedWaves) {
        case 1:
            return dropPipeSequence.Get();
        case 2:
            return morePipesSequence.Get();
        case 3:
            return mergeSequence.Get();
        case 4:
            return laneSequence.Get();
        default:
            return nullptr;
    }
}

engine::Task DynelFtueController::StartWaveLesson(engine::CancellationToken token) {
    co_await engine::DelayUnscaled(kLessonDelaySeconds, token);
    if (!_waveSpawner) co_return;
    // The index is read after the delay, so it is the wave active then, not the one at the signal.
    // An unset sequence is null and starts nothing.
    if (FtueSequence* lesson = LessonFor(_waveSpawner->ActiveWaveIndex())) lesson->StartSequence();
}
