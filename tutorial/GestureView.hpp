#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Canvas;
class Image;
class RectTransform;
}  // namespace engine
class UICamera;

// A hand that drags from one world point to another, over and over, to show a move on the board.
class GestureView : public engine::Component {
public:
    engine::Ref<engine::Image> handImage;
    engine::Ref<engine::RectTransform> handRect;

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;

    // Loops the hand linearly from the canvas point of `fromPositionWorld` to that of
    // `toPositionWorld`; a new gesture replaces the running one.
    void DropGesture(engine::Vector3 fromPositionWorld, engine::Vector3 toPositionWorld,
                     float duration);
    // Hides the hand; its loop runs on unseen until the next gesture.
    void Hide();
    engine::Vector2 WorldToCanvasPosition(engine::Vector3 world) const;

    // The hand shows a gesture.
    bool IsShowing() const;
    // The world points of the last gesture.
    engine::Vector3 FromWorld() const { return _from; }
    engine::Vector3 ToWorld() const { return _to; }

private:
    UICamera* _uiCamera = nullptr;
    engine::Ref<engine::Canvas> _overlayCanvas;
    engine::Vector3 _from;
    engine::Vector3 _to;
};
