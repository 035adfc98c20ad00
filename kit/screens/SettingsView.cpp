/*
 * Connects the settings panel's switches to the storage and its visibility to the game's pause
 * state. A settings-opened signal only shows the view; the view's own shown event then leads to
 * Init, which fires the pause signal and loads the stored values into the switches. Hiding the
 * view, by the close button or otherwise, fires the play signal through OnHide.
 */
#include "kit/screens/SettingsView.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/signals/GameSignals.hpp"
#include "framework/views/UIView.hpp"

void SettingsView::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _storage = resolver.Resolve<StorageManager>();
    _signal = &resolver.signalBus();
}

void SettingsView::OnEnable() {
    engine::Component::OnEnable();
    // The handlers capture this copy of the pointer and not the view, so Inject must have set it
    // before the panel is enabled.
    StorageManager* storage = _storage;
    if (engine::Toggle* toggle = hapticToggle.Get())
        _subscriptions += toggle->OnValueChanged.Connect([storage](bool on) {
            if (storage) storage->SetIsHapticOn(on);
        });
    if (engine::Toggle* toggle = sfxToggle.Get())
        _subscriptions += toggle->OnValueChanged.Connect([storage](bool on) {
            if (storage) storage->SetIsSfxOn(on);
        });
    if (engine::Toggle* toggle = musicToggle.Get())
        _subscriptions += toggle->OnValueChanged.Connect([storage](bool on) {
            if (storage) storage->SetIsMusicOn(on);
        });
    if (engine::Button* button = privacyButton.Get())
        _subscriptions += button->OnClick.Connect(this, &SettingsView::OpenPrivacy);
    if (engine::Button* button = closeButton.Get())
        _subscriptions += button->OnClick.Connect(this, &SettingsView::Close);
    _subscriptions +=
        _signal->Connect<GameSignals::SettingsOpenedSignal>(this, &SettingsView::OnSettingsOpened);
}

void SettingsView::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
    _viewHandlers.Clear();
}

void SettingsView::OnStart() {
    engine::Component::OnStart();
    // The view's events are connected half a second after start, so showing or hiding it earlier
    // fires neither the pause nor the play signal.
    engine::Tween::InvokeLater(*this, kAttachDelay, &SettingsView::AttachViewHandlers, true);
}

void SettingsView::AttachViewHandlers() {
    // Only while enabled: a disabled panel keeps no handlers.
    if (!enabledInHierarchy()) return;
    UIView* v = view.Get();
    if (!v) return;
    _viewHandlers += v->OnShowed.Connect(this, &SettingsView::OnShow);
    _viewHandlers += v->OnHidden.Connect(this, &SettingsView::OnHide);
}

void SettingsView::OnSettingsOpened() {
    if (UIView* v = view.Get()) v->Show(false);
}

void SettingsView::Init() {
    engine::Log::Info("Settings show");
    // Fired ahead of the storage check, so the pause goes out even when there are no values to
    // load.
    _signal->Fire(GameSignals::PausedGameSignal{});
    if (!_storage) return;
    // Set silently so that loading a stored value does not return through OnValueChanged as a
    // write to the storage.
    if (engine::Toggle* toggle = hapticToggle.Get())
        toggle->SetIsOnSilently(_storage->IsHapticOn());
    if (engine::Toggle* toggle = sfxToggle.Get()) toggle->SetIsOnSilently(_storage->IsSfxOn());
    if (engine::Toggle* toggle = musicToggle.Get()) toggle->SetIsOnSilently(_storage->IsMusicOn());
}

void SettingsView::OnHide() {
    _signal->Fire(GameSignals::PlayedGameSignal{});
}

void SettingsView::OpenPrivacy() {
    engine::Application::Current().OpenURL(privacyUrl);
}

void SettingsView::Close() {
    if (UIView* v = view.Get()) v->Hide(false);
}
