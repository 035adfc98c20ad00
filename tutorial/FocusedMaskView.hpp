#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Canvas;
class ParticleSystem;
class RectTransform;
class SceneObject;
}  // namespace engine
namespace Quarnel {
class GameManager;
}
class DialogueView;
class UICamera;

// The tutorial's overlay: a dim layer with a focus hole that glides onto a target rectangle, a
// working copy of a highlighted button above it with a pointing hand and a glow, and the typed
// dialogue. While a focus shows, the scene's own input (dragging board items) is off.
class FocusedMaskView : public engine::Component {
public:
    engine::Ref<engine::SceneObject> focusParent;
    engine::Ref<engine::RectTransform> focusRect;
    engine::Ref<engine::RectTransform> handRect;
    float focusDuration = 0.25f;
    float handPadding = 15.0f;
    engine::Ref<engine::ParticleSystem> glowParticle;
    engine::Ref<DialogueView> dialogueView;

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnStart() override;

    void StartFocus(engine::RectTransform* target);
    void StopFocus();
    void ShowDialogue(const std::string& text, float duration, bool useFocus,
                      std::function<void()> onCompleted);
    void HideDialogue();
    void HighlightButton(engine::RectTransform* target, engine::Vector2 handDirection,
                         std::function<void()> onComplete);
    engine::Vector2 WorldToCanvasPosition(engine::Vector3 world) const;

    // The hand's angle in degrees about the screen's z axis for a pointing direction.
    static float HandAngle(engine::Vector2 handDirection);
    // The hand's offset from the target's centre for a target of that half size on screen.
    static engine::Vector2 EdgeOffset(engine::Vector2 handDirection, engine::Vector2 halfSize);

    engine::RectTransform* CurrentFocusedTarget() const { return _currentFocusedTarget.Get(); }
    engine::RectTransform* HighlightedRect() const { return _highlightedRect.Get(); }

private:
    UICamera* _uiCamera = nullptr;
    Quarnel::GameManager* _gameManager = nullptr;
    engine::Ref<engine::RectTransform> _currentFocusedTarget;
    engine::Ref<engine::RectTransform> _highlightedRect;
    engine::Vector2 _sizeDelta;
    engine::Vector2 _anchorMin;
    engine::Vector2 _anchorMax;
    engine::Vector2 _pivot;
    engine::Vector3 _position;
    engine::Ref<engine::Canvas> _overlayCanvas;
};
