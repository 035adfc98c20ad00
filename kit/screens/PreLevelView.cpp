/*
 * Shows the stored level number and turns the first start request into a LevelStartedSignal. The
 * request comes from the start button or from OnUpdate, which polls for a tap outside the
 * interface. The view hides in response to the signal and not in StartGame, so a start fired
 * elsewhere on the same bus hides it too. OnEnable uses the bus and storage, so Inject must run
 * before it.
 */
#include "kit/screens/PreLevelView.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/input/Input.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/signals/GameSignals.hpp"
#include "framework/utilities/UIUtils.hpp"
#include "framework/views/UIView.hpp"

void PreLevelView::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _signalBus = &resolver.signalBus();
    _storageManager = resolver.Resolve<StorageManager>();
    _utils = resolver.Resolve<UIUtils>();
}

void PreLevelView::OnEnable() {
    engine::Component::OnEnable();
    SetPreGameUI();
    if (engine::Button* button = startButton.Get())
        _subscriptions += button->OnClick.Connect(this, &PreLevelView::StartGame);
    if (engine::Button* button = settingsButton.Get())
        _subscriptions += button->OnClick.Connect(this, &PreLevelView::CallSettings);
    _subscriptions +=
        _signalBus->Connect<GameSignals::LevelLoadedSignal>(this, &PreLevelView::SetPreGameUI);
    _subscriptions +=
        _signalBus->Connect<GameSignals::LevelStartedSignal>(this, &PreLevelView::HidePreGameUI);
}

void PreLevelView::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void PreLevelView::OnStart() {
    engine::Component::OnStart();
    if (startOnTouch) _watchingTouches = true;
    if (UIView* v = view.Get()) v->Show(true);
}

void PreLevelView::OnUpdate() {
    engine::Component::OnUpdate();
    if (!_watchingTouches) return;
    // Set by StartGame, whichever way it was called; polling then ends for good.
    if (_levelStarted) {
        _watchingTouches = false;
        return;
    }
    if (!engine::Input::GetPointerDown() && engine::Input::touchCount() == 0) return;
    const UIUtils* utils = _utils.Get();
    // Without this test a tap on the settings button would also start the level.
    if (utils && utils->IsPointOverGui(engine::Input::pointerPosition())) return;
    StartGame();
}

void PreLevelView::SetPreGameUI() {
    engine::TextLabel* text = levelText.Get();
    if (!text) {
        engine::Log::Warning("levelText is null");
        return;
    }
    // With no storage the label reads "LEVEL 0".
    text->text = "LEVEL " + std::to_string(_storageManager ? _storageManager->CurrentLevel() : 0);
}

void PreLevelView::StartGame() {
    engine::Log::Info("StartGame call from PreLevelView");
    if (_levelStarted) return;
    // Set before firing, so a handler that calls StartGame again returns early and no second
    // signal goes out.
    _levelStarted = true;
    _signalBus->Fire(
        GameSignals::LevelStartedSignal{_storageManager ? _storageManager->CurrentLevel() : 0});
}

void PreLevelView::HidePreGameUI() {
    if (UIView* v = view.Get()) v->Hide(false);
}

void PreLevelView::CallSettings() {
    _signalBus->Fire(GameSignals::SettingsOpenedSignal{});
}
