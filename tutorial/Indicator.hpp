#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Camera;
class Canvas;
class Image;
class RectTransform;
class Transform;
struct Sprite;
}  // namespace engine
class PlayerHud;

// A pointer on a canvas toward a world position: on the target while it is on screen, else at
// the screen's edge turned toward it as seen from the player.
class Indicator : public engine::Component {
public:
    // Where the pointer goes on the screen for a frame.
    struct Placement {
        engine::Vector3 screenPoint;
        bool onScreen = false;
        // About z, in degrees; 0 on screen.
        float angle = 0.0f;
    };

    engine::Ref<PlayerHud> player;
    bool hideOnStart = true;
    engine::Ref<engine::RectTransform> pointerRectTransform;
    engine::Ref<engine::Image> pointerImg;
    const engine::Sprite* offScreenSprite = nullptr;
    const engine::Sprite* onScreenSprite = nullptr;
    float borderSize = 50.0f;

    static Placement Place(engine::Vector3 target, engine::Vector3 from, float width, float height,
                           float borderSize);

    engine::Transform* FromTransform() const;
    bool IsShown() const;

    void OnCreate() override;
    void OnUpdate() override;
    void OnValidate();

    void Show();
    void Hide();
    void SetTarget(engine::Vector3 position) { _targetPosition = position; }

private:
    engine::Vector3 CanvasPoint(engine::Vector3 screenPoint) const;

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::RectTransform> _canvasRect;
    engine::Vector3 _targetPosition{};
};
