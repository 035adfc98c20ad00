#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Easing.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

class HapticManager;

namespace QuarNel::UI {

// A button that answers a tap with a small bounce, tells OnClicked and then waits, its image
// slid aside and a waiting panel shown, until it is made available again. Only an available
// button reacts to clicks.
class ActionButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> buttonImage;
    const engine::Sprite* actionAvailableSprite = nullptr;
    engine::Ref<engine::SceneObject> waitingPanel;
    float animationDuration = 0.5f;
    float slideDistance = 50.0f;
    engine::Ease easeType = engine::Ease::OutBack;
    engine::Ref<engine::SceneObject> buttonPanel;
    engine::Ref<engine::SceneObject> borderPanel;
    bool isActionAvailable = true;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Event<> OnClicked;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetInteractionOn();
    void SetInteractionOff();
    void Show();
    void Hide();
    // Waits `delay` seconds of game time, then goes to waiting. The caller starts it.
    engine::Routine DelayedTransitionToWaiting(float delay);
    void OnValidate() const;

private:
    void OnButtonClicked();
    void TapFeedback();
    void SlideImageTo(float y, bool showAvailableSprite);

    HapticManager* _hapticManager = nullptr;
    engine::Ref<engine::RectTransform> _buttonImageRect;
    float _defaultY = 0.0f;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};

}  // namespace QuarNel::UI
