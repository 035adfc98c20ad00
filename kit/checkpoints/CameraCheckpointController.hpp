#pragma once

#include <functional>

#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/routine/Routine.hpp"

namespace engine {
class SignalBus;
}

// Flies a dedicated camera to a point of interest and back, and hands the view from the idle
// camera to the default one when a level starts.
class CameraCheckpointController : public engine::Component {
public:
    static constexpr int kDefaultLevelPriority = 20;
    static constexpr int kDynamicShowPriority = 1000;

    engine::Ref<engine::VirtualCamera> idleCamera;
    engine::Ref<engine::VirtualCamera> defaultCamera;
    engine::Ref<engine::VirtualCamera> dynamicCamera;
    // How long a blend between cameras is taken to last.
    float blendDuration = 0.5f;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    // The editor's hook: an idle camera without a follow target takes the default camera's.
    void OnValidate();

    // Flies to the target; onReach after blendDuration, the camera back pauseFor later, onEnd
    // another blendDuration later, all on game time.
    void Show(engine::Transform& target, std::function<void()> onReach, float pauseFor,
              std::function<void()> onEnd);
    // Waits `total` seconds of game time, then calls onEnd (at once for 0 or less).
    engine::Routine CR_Timer(float total, std::function<void()> onEnd);

private:
    void OnLevelStart();
    void OnFail();
    engine::Routine ShowRoutine(engine::Ref<engine::Transform> target,
                                std::function<void()> onReach, float pauseFor,
                                std::function<void()> onEnd);

    engine::SignalBus* _signalBus = nullptr;
    engine::ScopedConnections _subscriptions;
};
