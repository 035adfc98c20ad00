#pragma once

#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "engine/ui/CanvasGroup.hpp"

// The base of the pooled popups that rise from a point and fade, turned to face the camera.
// Their size, rise and shake grow with a strength value.
class FloatingItem : public engine::Component {
public:
    // Editor-set: its alpha fades the popup.
    engine::Ref<engine::CanvasGroup> targetCanvas;
    // Editor-set: the part that rises, kept upright with the popup.
    engine::Ref<engine::Transform> movingPart;
    // Editor-set: the part turned towards the camera.
    engine::Ref<engine::Transform> billboard;

    void OnStart() override;
    void OnUpdate() override;

    // Shows the popup at startPos and plays its rise over `time` seconds; when it is over the
    // popup deactivates and then onComplete runs.
    virtual void InitFloating(engine::Vector3 startPos, float time, float strength,
                              std::function<void()> onComplete);
    virtual void HandleAlignment();
    virtual void HandleBillboard();
    virtual void EndFloating();

protected:
    // Shared start of every rise: active, at startPos, facing the camera it had, fully opaque; a
    // rise still playing is dropped.
    void BeginFloating(const engine::Vector3& startPos);
    // A fade of the canvas to 0 (an interval of the same length when there is no canvas).
    engine::TweenHandle FadeOut(float duration);
    // Ends the popup and then runs the completion.
    void Finish(const std::function<void()>& onComplete);

    engine::Ref<engine::Camera> _targetCamera;
    engine::Quaternion _targetCameraRotation = engine::Quaternion::Identity();
    engine::Ref<engine::Camera> _camera;
    engine::TweenSequence _sequence;
};
