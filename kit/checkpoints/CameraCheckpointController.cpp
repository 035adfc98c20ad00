/*
 * Steers three virtual cameras through their priorities and targets. Signals from the bus move the
 * idle and default cameras between their level phases, while Show runs a timed routine that
 * borrows the dynamic camera and then gives it back. CR_Timer provides each wait of that routine
 * and runs the callback that closes it.
 */
#include "kit/checkpoints/CameraCheckpointController.hpp"

#include <utility>

#include "engine/core/Time.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/signals/GameSignals.hpp"

void CameraCheckpointController::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _signalBus = &resolver.signalBus();
}

// Inject has to run first, because _signalBus is null until then and is used here without a check.
void CameraCheckpointController::OnEnable() {
    engine::Component::OnEnable();
    _subscriptions += _signalBus->Connect<GameSignals::LevelStartedSignal>(
        this, &CameraCheckpointController::OnLevelStart);
    _subscriptions += _signalBus->Connect<GameSignals::LevelFailedSignal>(
        this, &CameraCheckpointController::OnFail);
}

void CameraCheckpointController::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void CameraCheckpointController::OnStart() {
    engine::Component::OnStart();
    if (engine::VirtualCamera* camera = defaultCamera.Get()) camera->priority = 0;
}

void CameraCheckpointController::OnValidate() {
    engine::VirtualCamera* idle = idleCamera.Get();
    const engine::VirtualCamera* main = defaultCamera.Get();
    // A follow target that is already set on the idle camera is kept.
    if (idle && main && !idle->follow) idle->follow = main->follow;
}

void CameraCheckpointController::OnLevelStart() {
    if (engine::VirtualCamera* camera = idleCamera.Get()) camera->priority = 0;
    if (engine::VirtualCamera* camera = defaultCamera.Get())
        camera->priority = kDefaultLevelPriority;
}

void CameraCheckpointController::OnFail() {
    if (engine::VirtualCamera* camera = defaultCamera.Get()) {
        // Without its targets the camera no longer tracks the character; nothing in this class
        // sets them again.
        camera->follow.Reset();
        camera->lookAt.Reset();
    }
}

void CameraCheckpointController::Show(engine::Transform& target, std::function<void()> onReach,
                                      float pauseFor, std::function<void()> onEnd) {
    engine::StartRoutine(*this, ShowRoutine(engine::Ref<engine::Transform>(target),
                                            std::move(onReach), pauseFor, std::move(onEnd)));
}

engine::Routine CameraCheckpointController::ShowRoutine(engine::Ref<engine::Transform> target,
                                                        std::function<void()> onReach,
                                                        float pauseFor,
                                                        std::function<void()> onEnd) {
    // With no dynamic camera the view stays put, but the waits and both callbacks still run, so
    // callers waiting for onEnd are not left hanging.
    if (engine::VirtualCamera* camera = dynamicCamera.Get()) {
        camera->lookAt = target;
        camera->follow = target;
        camera->priority = kDynamicShowPriority;
    }
    // With blendDuration 0.5 and pauseFor 2, onReach comes at about 0.5 s, the camera is released
    // at 2.5 s and onEnd follows at 3 s.
    co_await CR_Timer(blendDuration, std::move(onReach));
    co_await CR_Timer(pauseFor, [this] {
        if (engine::VirtualCamera* camera = dynamicCamera.Get()) camera->priority = 0;
    });
    co_await CR_Timer(blendDuration, std::move(onEnd));
}

engine::Routine CameraCheckpointController::CR_Timer(float total, std::function<void()> onEnd) {
    float elapsed = 0.0f;
    // Ends on the first frame at or past the total, and the excess is not carried over: with
    // frames of 0.2 s, a wait of 0.5 s takes 0.6 s.
    while (elapsed < total) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    if (onEnd) onEnd();
}
