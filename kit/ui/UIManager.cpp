/*
 * Switches panels and the time scale as a game starts, pauses and ends, and keeps the sound and
 * vibration switches in step with their icons and the save store. OnStart loads both switches and
 * sends them through their setters, so icons and volume match the saved state from the start.
 * Panels, images and labels are held by Ref, and one that is missing is skipped.
 */
#include "kit/ui/UIManager.hpp"

#include <string>
#include <utility>

#include "engine/audio/AudioListener.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/haptics/Haptics.hpp"
#include "engine/math/Easing.hpp"
#include "engine/save/SaveStore.hpp"
#include "engine/tween/Tween.hpp"
#include "kit/ui/SequentialPopupAnimator.hpp"

namespace {

void SetShown(engine::Ref<engine::SceneObject>& panel, bool shown) {
    if (engine::SceneObject* object = panel.Get()) object->SetActive(shown);
}

void SetText(engine::Ref<engine::TextLabel>& label, std::string text) {
    if (engine::TextLabel* l = label.Get()) l->text = std::move(text);
}

}  // namespace

engine::Ref<UIManager>& UIManager::Instance() {
    // Created on first use, so it does not depend on the initialization order of other statics.
    static engine::Ref<UIManager> instance;
    return instance;
}

UIManager* UIManager::instance() {
    return Instance().Get();
}

void UIManager::OnCreate() {
    engine::Component::OnCreate();
    Instance() = this;
}

void UIManager::OnStart() {
    engine::Component::OnStart();
    engine::SaveStore& store = engine::SaveStore::Default();
    // Both switches count as on when nothing has been saved yet.
    SoundOn = store.LoadBool(kSoundKey, true);
    VibrationOn = store.LoadBool(kVibrationKey, true);
    SetSound(SoundOn);
    SetVibration(VibrationOn);
}

void UIManager::SetSound(bool value) {
    SoundOn = value;
    if (engine::Image* image = SoundImage.Get()) image->sprite = value ? OnSprite : OffSprite;
    // Sound is silenced through the global listener volume; the sounds themselves are not stopped.
    engine::AudioListener::SetVolume(value ? 1.0f : 0.0f);
    engine::SaveStore::Default().SaveBool(kSoundKey, value);
}

void UIManager::SetVibration(bool value) {
    VibrationOn = value;
    if (engine::Image* image = VibrationImage.Get()) image->sprite = value ? OnSprite : OffSprite;
    engine::SaveStore::Default().SaveBool(kVibrationKey, value);
}

void UIManager::OnGameStart(int level) {
    // Closing the settings also hides the win and fail panels, sets the time scale back to 1 and
    // shows the gameplay panel, which is all a new game needs.
    SetSettingsPanel(false);
    SetText(GameplayLevelText, "Level " + std::to_string(level));
}

void UIManager::SetSettingsPanel(bool open) {
    SetShown(GameWinView, false);
    SetShown(GameFailView, false);
    // Closing always sets 1, whatever the scale was before the panel opened.
    engine::Time::SetTimeScale(open ? 0.0f : 1.0f);
    SetShown(GameplayView, !open);
    SetShown(SettingsView, open);
}

// Reads the time scale for the glow but does not change it, so a paused game stays paused behind
// the end panel.
void UIManager::OnGameEnd(bool completed, int level, int score) {
    SetShown(GameplayView, false);
    SetShown(SettingsView, false);
    if (completed) {
        if (engine::SceneObject* glow = LevelCompleteGlow.Get()) {
            // A loop of no length (the game paused) would spin without end inside one update;
            // the glow then keeps the pace of an unpaused game and waits with the scaled clock.
            const float scale = engine::Time::timeScale();
            // The length is in scaled seconds, so multiplying by the scale keeps a quarter turn at
            // 2 real seconds: at scale 0.5 the loop is 1 scaled second, which lasts 2 real ones.
            const float loop = scale > 0.0f ? 2.0f * scale : 2.0f;
            engine::Transform& spun = glow->transform();
            engine::Tween::LocalRotate(spun, spun.localEulerAngles() + engine::Vector3{0, 0, 90.0f},
                                       loop, engine::RotateMode::EulerAngles)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Incremental);
        }
        SetText(LevelCompleteScoreText, std::to_string(score));
        SetText(LevelCompleteLevelText, "Level " + std::to_string(level));
    } else {
        SetText(LevelFailScoreText, std::to_string(score));
        SetText(LevelFailLevelText, "Level " + std::to_string(level));
    }
    engine::Ref<engine::SceneObject>& shown = completed ? GameWinView : GameFailView;
    // The animator runs before the panel is shown, so its elements are already at zero scale when
    // the panel appears and do not flash at full size.
    if (engine::SceneObject* panel = shown.Get())
        if (auto* animator = panel->GetComponent<SequentialPopupAnimator>())
            animator->TriggerAnimation();
    SetShown(GameWinView, completed);
    SetShown(GameFailView, !completed);
}

void UIManager::OpenLink(bool isTerms) {
    engine::Application::Current().OpenURL(isTerms ? TermsLink : PrivacyLink);
}

void UIManager::VibrateNow(int type) {
    if (!VibrationOn) return;
    engine::Haptics* haptics = engine::Haptics::Current();
    if (!haptics || !haptics->supportsPresets()) return;
    switch (type) {
        case 0:
            haptics->Play(engine::HapticPattern::LightImpact);
            break;
        case 2:
            haptics->Play(engine::HapticPattern::HeavyImpact);
            break;
        // Unknown types fall back to the medium impact and are not ignored.
        default:
            haptics->Play(engine::HapticPattern::MediumImpact);
            break;
    }
}
