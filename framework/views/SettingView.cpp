/*
 * Keeps the three switches, their pictures and the stored settings in step, and pauses the game
 * around the settings panel. OnStart passes the stored values through the same setters that the
 * toggles use, so a field, its image and the store change together.
 */
#include "framework/views/SettingView.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "framework/saving/StorageManager.hpp"

void SettingView::Inject(engine::Resolver& resolver) {
    // Kept as a plain pointer, so the storage manager has to outlive this view.
    _storageManager = resolver.Resolve<StorageManager>();
    _timeManager = resolver.Resolve<TimeManager>();
}

void SettingView::OnStart() {
    // Without storage the switches keep the values set on the fields, and their images are left as
    // they are.
    if (!_storageManager) return;
    SetSound(_storageManager->IsSfxOn());
    SetVibration(_storageManager->IsHapticOn());
    SetMusic(_storageManager->IsMusicOn());
}

void SettingView::OnEnable() {
    if (!closeButton) return;
    _subscriptions += closeButton->OnClick.Connect(this, &SettingView::CloseSettingsPanel);
}

void SettingView::OnDisable() {
    _subscriptions.Clear();
}

void SettingView::ShowSettingsPanel() {
    if (!view) {
        engine::Log::Error("SettingView on '" + name() + "': no view is set.");
        return;
    }
    view->Show(false);
    if (_timeManager) _timeManager->PauseGame();
}

void SettingView::CloseSettingsPanel() {
    if (view) view->Hide();
    // Not tied to the view, so closing resumes the game even if the view is gone.
    if (_timeManager) _timeManager->PlayGame();
}

void SettingView::SetSound(bool value) {
    SoundOn = value;
    ShowSwitch(SoundImage, value);
    if (_storageManager) _storageManager->SetIsSfxOn(value);
}

void SettingView::SetVibration(bool value) {
    VibrationOn = value;
    ShowSwitch(VibrationImage, value);
    if (_storageManager) _storageManager->SetIsHapticOn(value);
}

void SettingView::SetMusic(bool value) {
    MusicOn = value;
    ShowSwitch(MusicImage, value);
    if (_storageManager) _storageManager->SetIsMusicOn(value);
}

void SettingView::ShowSwitch(engine::Ref<engine::Image>& image, bool on) {
    if (image) image->sprite = on ? OnSprite : OffSprite;
}

void SettingView::OpenLink(bool isTerms) {
    const std::string& link = isTerms ? TermsLink : PrivacyLink;
    if (link.empty()) {
        engine::Log::Warning(std::string("SettingView: no address is set for the ") +
                             (isTerms ? "terms" : "privacy policy") + " page.");
        return;
    }
    engine::Application::Current().OpenURL(link);
}
