/*
 * Owns the scene manager and the systems and drives the frame. Step moves the clock, then
 * alternates system phases with the loop's starts, updates, late updates and destroys; Advance and
 * StepFrames are built on it. Construction makes the application available through Current(), and
 * the destructor withdraws it after scenes and systems are gone.
 */
#include "engine/core/Application.hpp"

#include <cstdlib>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace engine {

Application::Application() : _scenes(std::make_unique<SceneManager>(_loop)) {
    if (_current) {
        Log::Error("A second Application was created while one exists.");
        std::abort();
    }
    _current = this;
    Time::Reset();
    Screen::_sleepTimeout = 0;
}

Application::~Application() {
    // Scenes go first: their OnDestroy hooks may still talk to the systems.
    _scenes->UnloadAll();
    // Destroys still pending run here, while their hooks can reach the systems and Current().
    _loop.RunDestroys();
    _scenes.reset();
    _systems.clear();
    _systemsById.clear();
    _current = nullptr;
}

std::uint32_t Application::NextSystemId() {
    static std::uint32_t next = 0;
    return next++;
}

Application& Application::Current() {
    if (!_current) {
        Log::Error("No Application exists.");
        std::abort();
    }
    return *_current;
}

void Application::SetFrameStep(float seconds) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(seconds > 0.0f)) {
        Log::Error("Frame step must be above 0 seconds.");
        return;
    }
    _frameStep = seconds;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    _targetFrameRate = framesPerSecond;
}

void Application::OpenURL(std::string_view url) {
    _openedUrls.emplace_back(url);
    Log::Info("Open URL: " + std::string(url));
}

void Application::Quit() {
    _quitRequested = true;
    Log::Info("Application quit requested.");
}

void Application::AddPhaseHandler(FramePhase phase, FrameSystem& system) {
    // Systems step in the order they were added; one added twice to a phase steps twice in it.
    _phaseHandlers[static_cast<int>(phase)].push_back(&system);
}

void Application::RunPhase(FramePhase phase) {
    auto& handlers = _phaseHandlers[static_cast<int>(phase)];
    // The size is read afresh on each turn because a step may create a system that adds a handler
    // to this phase; it then steps in the same pass.
    for (std::size_t i = 0; i < handlers.size(); ++i) handlers[i]->Step(phase);
}

void Application::Step(float unscaledDelta) {
    if (_inFrame) {
        Log::Error("Application::Step called from inside a frame; ignored.");
        return;
    }
    // Zero is accepted and runs a full frame; negative values and NaN are not.
    if (!(unscaledDelta >= 0.0f)) {
        Log::Error("A frame cannot run backwards; step ignored.");
        return;
    }
    _inFrame = true;
    Time::BeginFrame(unscaledDelta);
    RunPhase(FramePhase::Input);
    _scenes->ProcessPendingLoad();
    _loop.RunStarts();
    RunPhase(FramePhase::Physics);
    _loop.RunUpdates();
    RunPhase(FramePhase::Routines);
    RunPhase(FramePhase::Tweens);
    _loop.RunLateUpdates();
    RunPhase(FramePhase::EndOfFrame);
    _loop.RunDestroys();
    _inFrame = false;
}

void Application::Advance(float seconds) {
    double remaining = seconds;
    // A tiny tolerance keeps float steps from adding a sliver frame at the end.
    while (remaining > 1e-6) {
        // With a frame step of 0.25, 0.6 seconds run as 0.25, 0.25 and 0.1. A remainder within a
        // millionth of a second above the step is taken whole as the last frame.
        const double step = remaining < _frameStep + 1e-6 ? remaining : _frameStep;
        Step(static_cast<float>(step));
        remaining -= step;
    }
}

void Application::StepFrames(int count) {
    for (int i = 0; i < count; ++i) Step(_frameStep);
}

}  // namespace engine
