#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "framework/scenes/TimeManager.hpp"
#include "framework/views/UIView.hpp"

class StorageManager;

// The global settings screen: the sound, vibration and music switches, stored at once, and the
// two legal pages. It pauses the game while it is open.
class SettingView : public engine::Component {
public:
    engine::Ref<UIView> view;
    bool SoundOn = true;
    bool VibrationOn = true;
    bool MusicOn = true;
    engine::Ref<engine::Image> SoundImage;
    engine::Ref<engine::Image> VibrationImage;
    engine::Ref<engine::Image> MusicImage;
    const engine::Sprite* OnSprite = nullptr;
    const engine::Sprite* OffSprite = nullptr;
    // Web addresses of the privacy-policy and terms-and-conditions pages.
    std::string PrivacyLink;
    std::string TermsLink;
    engine::Ref<engine::Button> closeButton;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowSettingsPanel();
    void CloseSettingsPanel();
    void SetSound(bool value);
    void SetVibration(bool value);
    void SetMusic(bool value);
    void ToggleSound() { SetSound(!SoundOn); }
    void ToggleVibration() { SetVibration(!VibrationOn); }
    void ToggleMusic() { SetMusic(!MusicOn); }
    // Opens the terms page when isTerms, else the privacy page, in the device's browser.
    void OpenLink(bool isTerms);

private:
    void ShowSwitch(engine::Ref<engine::Image>& image, bool on);

    StorageManager* _storageManager = nullptr;
    engine::Ref<TimeManager> _timeManager;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
