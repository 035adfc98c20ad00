#pragma once

#include "engine/camera/CameraState.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class VirtualCamera;

struct CameraBlend {
    enum class Style { Cut, Linear, EaseInOut };
    Style style = Style::EaseInOut;
    float time = 2.0f;
};

// Sits on the real camera and shows the live virtual camera: every late update (after the other
// late updates) it runs the live camera's stages and takes its pose and lens, blending from what
// it showed before over defaultBlend when the live camera changes (a cut without a blend time or
// on the first camera). An ImpulseListener on the director's own object shakes the final pose.
// Without a live virtual camera the transform is left alone. Frame time is Time::deltaTime (or
// the unscaled one with ignoreTimeScale).
//
// The lens goes to the Camera on the director's object (field of view, orthographic size, clip
// planes; its projection mode stays the camera's) and the dutch angle rolls the pose.
class CameraDirector : public Component {
public:
    static constexpr int kExecutionOrder = 1000;

    CameraBlend defaultBlend;
    bool ignoreTimeScale = false;
    // The new live camera and the one before (either may be null).
    Event<VirtualCamera*, VirtualCamera*> OnCameraActivated;

    void OnEnable() override;
    void OnLateUpdate() override;

    // Runs the update at once with that frame time (tests, a host between frames).
    void UpdateNow(float deltaTime);

    VirtualCamera* liveCamera() const { return _live.Get(); }
    bool isBlending() const { return _blending; }
    // 0 to 1 through the running blend (1 when none runs).
    float blendProgress() const;
    // The pose and lens shown (the shake of the director's own listener included).
    const CameraState& currentState() const { return _output; }
    const Lens& lens() const { return _output.lens; }

private:
    Ref<VirtualCamera> _live;
    CameraState _output;
    CameraState _blendFrom;
    float _blendElapsed = 0.0f;
    float _blendDuration = 0.0f;
    bool _blending = false;
    bool _hasOutput = false;
};

}  // namespace engine
