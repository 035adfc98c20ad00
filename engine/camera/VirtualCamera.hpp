#pragma once

#include <cstdint>
#include <vector>

#include "engine/camera/CameraState.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class Transform;
class VirtualCamera;

// A component beside a virtual camera that adjusts its state after each stage of its update
// (pinning a coordinate, adding a shake).
class VirtualCameraExtension : public Component {
public:
    virtual void PostStage(VirtualCamera& camera, CameraStage stage, CameraState& state,
                           float deltaTime) = 0;
};

// A camera pose the camera director may show. The live one is the enabled virtual camera with the
// highest priority; among equal priorities, the one enabled last.
//
// Its update: Body places it (at the follow target plus followOffset when there is a target, else
// where its own transform is); Aim turns it (to look at the look-at target when there is one,
// else its own rotation); Noise and Finalize only call the extensions. Each stage ends with the
// enabled extensions on its object, in component order. With a target, its transform is moved to
// the raw pose it computed.
class VirtualCamera : public Component {
public:
    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    // World offset from the follow target.
    Vector3 followOffset{0.0f, 0.0f, -10.0f};
    Lens lens;

    void OnEnable() override;
    void OnDisable() override;

    // Runs the stages for this frame and returns the resulting state.
    const CameraState& UpdateState(float deltaTime);
    // The state of the last update.
    const CameraState& state() const { return _state; }
    // Whether it is the live camera now.
    bool isLive() const;
    // Order of its last enable (later enables are higher).
    std::uint64_t activationOrder() const { return _activation; }

private:
    void RunExtensions(CameraStage stage, float deltaTime);

    CameraState _state;
    std::uint64_t _activation = 0;
};

// The enabled virtual cameras of the application.
class VirtualCameraRegistry final : public FrameSystem {
public:
    explicit VirtualCameraRegistry(Application& app) { (void)app; }
    void Step(FramePhase phase) override { (void)phase; }

    static VirtualCameraRegistry& Current();

    void Add(VirtualCamera& camera, std::uint64_t& activation);
    void Remove(VirtualCamera& camera);
    // Highest priority, then latest enabled; null when none is enabled.
    VirtualCamera* Live() const;
    int count() const { return static_cast<int>(_cameras.size()); }

private:
    std::vector<VirtualCamera*> _cameras;
    std::uint64_t _nextActivation = 1;
};

}  // namespace engine
