#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextLabel.hpp"

namespace engine {
class SignalBus;
}
class StorageManager;
class UIUtils;
class UIView;

// The screen before a level: the stored level's number, and a tap outside the user interface
// (or the start button) starts the level, once.
class PreLevelView : public engine::Component {
public:
    engine::Ref<UIView> view;
    bool startOnTouch = true;
    engine::Ref<engine::TextLabel> levelText;
    // Optional.
    engine::Ref<engine::Button> startButton;
    engine::Ref<engine::Button> settingsButton;

    bool levelStarted() const { return _levelStarted; }

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

    void SetPreGameUI();
    void StartGame();
    void HidePreGameUI();
    void CallSettings();

private:
    engine::SignalBus* _signalBus = nullptr;
    StorageManager* _storageManager = nullptr;
    engine::Ref<UIUtils> _utils;
    bool _levelStarted = false;
    bool _watchingTouches = false;
    engine::ScopedConnections _subscriptions;
};
