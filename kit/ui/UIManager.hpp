#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"

// A one-screen game's switchboard: the gameplay, win, fail and settings panels, the sound and
// vibration switches kept in the save store, the two web links and the vibration presets.
class UIManager : public engine::Component {
public:
    static constexpr const char* kSoundKey = "sound_on";
    static constexpr const char* kVibrationKey = "vibration_on";

    // The last manager created; null once it is destroyed.
    static UIManager* instance();

    bool SoundOn = true;
    bool VibrationOn = true;
    engine::Ref<engine::SceneObject> GameplayView;
    engine::Ref<engine::SceneObject> GameWinView;
    engine::Ref<engine::SceneObject> GameFailView;
    engine::Ref<engine::SceneObject> SettingsView;
    engine::Ref<engine::SceneObject> LevelCompleteGlow;
    engine::Ref<engine::Image> SoundImage;
    engine::Ref<engine::Image> VibrationImage;
    engine::Ref<engine::TextLabel> LevelCompleteScoreText;
    engine::Ref<engine::TextLabel> LevelFailScoreText;
    engine::Ref<engine::TextLabel> LevelCompleteLevelText;
    engine::Ref<engine::TextLabel> LevelFailLevelText;
    engine::Ref<engine::TextLabel> GameplayLevelText;
    const engine::Sprite* OnSprite = nullptr;
    const engine::Sprite* OffSprite = nullptr;
    // Content settings: the maker's pages.
    std::string PrivacyLink;
    std::string TermsLink;

    void OnCreate() override;
    void OnStart() override;

    void SetSound(bool value);
    void SetVibration(bool value);
    void ToggleSound() { SetSound(!SoundOn); }
    void ToggleVibration() { SetVibration(!VibrationOn); }
    void OnGameStart(int level);
    void SetSettingsPanel(bool open);
    void OnGameEnd(bool completed, int level, int score);
    void OpenLink(bool isTerms);
    // 0 light, 2 heavy, anything else medium; nothing while vibration is off or on a device
    // without the presets.
    void VibrateNow(int type);

private:
    static engine::Ref<UIManager>& Instance();
};
