/*
 * Runs the UI manager, the kit's game manager and the demo installer inside a loaded demo scene
 * and checks what they leave behind. Open hands LoadDemo a builder that wires panels, images,
 * texts and a popup animator to one UIManager. The tests then call the manager directly and read
 * panel activity, texts, sprites, volume, time scale, played haptics and saved switches. The
 * builder runs again on a scene reload, so the fixture's manager pointer follows the newest
 * instance. The last two tests need no UIManager and skip Open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/haptics/Haptics.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "kit/ui/DemoInstaller.hpp"
#include "kit/ui/GameManager.hpp"
#include "kit/ui/SequentialPopupAnimator.hpp"
#include "kit/ui/UIManager.hpp"
#include "tests/kit/DemoSceneSupport.hpp"

namespace {

using demo_test::DemoFixture;
using engine::HapticPattern;
using engine::Vector3;

// A one-screen game's panels, switches and texts under one manager, rebuilt on every reload.
class UIManagerTest : public DemoFixture {
protected:
    void Open() {
        LoadDemo([this](engine::Scene& s) {
            engine::SceneObject& root = s.CreateObject("UI");
            // The root stays inactive while the components are added and wired, so the manager and
            // the animator do not become active with empty references. Activating it before the
            // fields are set would start them half built.
            root.SetActive(false);
            manager = &root.AddComponent<UIManager>();
            const auto panel = [&](const char* name) {
                return engine::Ref<engine::SceneObject>(root.CreateChild(name));
            };
            manager->GameplayView = panel("Gameplay");
            manager->GameWinView = panel("Win");
            manager->GameFailView = panel("Fail");
            manager->SettingsView = panel("Settings");
            manager->LevelCompleteGlow = &manager->GameWinView->CreateChild("Glow");
            manager->SoundImage = &root.CreateChild("Sound").AddComponent<engine::Image>();
            manager->VibrationImage = &root.CreateChild("Vibration").AddComponent<engine::Image>();
            const auto text = [&](const char* name) {
                return engine::Ref<engine::TextLabel>(
                    root.CreateChild(name).AddComponent<engine::TextLabel>());
            };
            manager->LevelCompleteScoreText = text("WinScore");
            manager->LevelFailScoreText = text("FailScore");
            manager->LevelCompleteLevelText = text("WinLevel");
            manager->LevelFailLevelText = text("FailLevel");
            manager->GameplayLevelText = text("Level");
            manager->OnSprite = &on;
            manager->OffSprite = &off;
            manager->PrivacyLink = "https://example.org/privacy";
            manager->TermsLink = "https://example.org/terms";
            // The animator sits on the win panel itself and its stars are children of that panel,
            // so showing the panel is enough to bring them into play. The short times let both
            // pops finish well inside the three seconds the win test runs.
            auto& animator = manager->GameWinView->AddComponent<SequentialPopupAnimator>();
            animator.PopupAnimationTime = 0.25f;
            animator.PopupAnimationDelay = 0.125f;
            for (const char* name : {"Star1", "Star2"})
                animator.SequentialElements.emplace_back(
                    manager->GameWinView->CreateChild(name).transform());
            // Activation comes last, once all references, sprites and links are in place.
            root.SetActive(true);
        });
        Steps(1);
    }
    bool Shown(const engine::Ref<engine::SceneObject>& panel) { return panel->active(); }
    const std::vector<HapticPattern>& played() { return engine::Haptics::Current()->played(); }

    // Owned by the fixture, not the scene, so their addresses stay valid across a reload and can
    // be compared with the images' sprite pointers.
    engine::Sprite on, off;
    // Not owned. It is set by the scene builder, so it is null before Open and points to the new
    // manager after a reload.
    UIManager* manager = nullptr;
};

TEST_F(UIManagerTest, FirstRunTogglesAndRestartKeepTheSwitches) {
    Open();
    EXPECT_EQ(UIManager::instance(), manager);
    EXPECT_TRUE(manager->SoundOn);
    EXPECT_TRUE(manager->VibrationOn);
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);
    // The default passed to LoadBool is the opposite of the expected value, here and below, so a
    // key that was never written fails the check instead of passing by default.
    EXPECT_TRUE(store().LoadBool("sound_on", false));
    EXPECT_TRUE(store().LoadBool("vibration_on", false));
    EXPECT_EQ(manager->SoundImage->sprite, &on);

    manager->ToggleSound();
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.0f);
    EXPECT_EQ(manager->SoundImage->sprite, &off);
    EXPECT_FALSE(store().LoadBool("sound_on", true));
    // Two toggles return to on and must save on again. The third leaves the switch off, so both
    // switches are off when the scene is reloaded.
    manager->ToggleVibration();
    manager->ToggleVibration();
    EXPECT_TRUE(store().LoadBool("vibration_on", false));
    manager->ToggleVibration();
    EXPECT_EQ(manager->VibrationImage->sprite, &off);

    // A reload reads back the last saved values; the destroyed manager is gone from instance.
    UIManager* before = manager;
    app->scenes().LoadSceneAsync("Demo");
    FinishReload();
    // The old pointer is only compared, never dereferenced, because its manager went away with the
    // old scene.
    EXPECT_NE(UIManager::instance(), before);
    Steps(1);
    // This reads the manager made by the reload. A fresh one with nothing saved starts with both
    // switches on, so false can only come from the store.
    EXPECT_FALSE(manager->SoundOn);
    EXPECT_FALSE(manager->VibrationOn);
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.0f);
    EXPECT_EQ(manager->VibrationImage->sprite, &off);
    engine::Destroy(&manager->sceneObject());
    Steps(1);
    EXPECT_EQ(UIManager::instance(), nullptr);
}

TEST_F(UIManagerTest, VibrateNowPicksThePresetAndKeepsQuietWhenOffOrUnsupported) {
    Open();
    // 0, 1 and 2 choose light, medium and heavy. Values outside that range, such as 7 and -3, fall
    // back to medium rather than being ignored.
    for (int type : {0, 1, 2, 7, -3}) manager->VibrateNow(type);
    EXPECT_EQ(played(),
              (std::vector<HapticPattern>{HapticPattern::LightImpact, HapticPattern::MediumImpact,
                                          HapticPattern::HeavyImpact, HapticPattern::MediumImpact,
                                          HapticPattern::MediumImpact}));
    engine::Haptics::Current()->ClearPlayed();
    engine::Haptics::Current()->SetSupportsPresets(false);
    // The two reasons for silence are tried one at a time: here the switch is on but presets are
    // unsupported, and further down presets are supported but the switch is off.
    manager->VibrateNow(0);
    engine::Haptics::Current()->SetSupportsPresets(true);
    manager->SetVibration(false);
    manager->VibrateNow(2);
    EXPECT_TRUE(played().empty());
}

TEST_F(UIManagerTest, SettingsPanelPausesUntilClosedOrAGameStarts) {
    Open();
    manager->SetSettingsPanel(true);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown(manager->SettingsView));
    EXPECT_FALSE(Shown(manager->GameplayView));
    EXPECT_FALSE(Shown(manager->GameWinView));
    EXPECT_FALSE(Shown(manager->GameFailView));
    // The game starts with the settings panel still open, so starting must restore the time scale
    // from 0 to 1 and swap the panels by itself.
    manager->OnGameStart(6);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown(manager->SettingsView));
    EXPECT_TRUE(Shown(manager->GameplayView));
    EXPECT_EQ(manager->GameplayLevelText->text, "Level 6");

    // True opens the terms and false the privacy page, which gives the order of the expected list.
    manager->OpenLink(true);
    manager->OpenLink(false);
    EXPECT_EQ(app->openedUrls(), (std::vector<std::string>{"https://example.org/terms",
                                                           "https://example.org/privacy"}));
}

TEST_F(UIManagerTest, AWinSpinsTheGlowAndPopsTheWinPanelsElementsInTurn) {
    Open();
    manager->OnGameEnd(true, 3, 250);
    EXPECT_TRUE(Shown(manager->GameWinView));
    EXPECT_FALSE(Shown(manager->GameFailView));
    EXPECT_FALSE(Shown(manager->GameplayView));
    EXPECT_EQ(manager->LevelCompleteScoreText->text, "250");
    EXPECT_EQ(manager->LevelCompleteLevelText->text, "Level 3");
    auto& animator = *manager->GameWinView->GetComponent<SequentialPopupAnimator>();
    engine::Transform& first = *animator.SequentialElements[0];
    engine::Transform& second = *animator.SequentialElements[1];
    // Checked before any frame has run: the elements must be at zero scale as soon as the game
    // ends, or they would flash at full size before popping.
    EXPECT_EQ(first.localScale(), Vector3::zero());
    EXPECT_EQ(second.localScale(), Vector3::zero());
    // 90 degrees per 2 s loop, added loop after loop: 135 degrees after 3 s. The second element
    // waits 0.125 s; both have popped to 1 by then.
    Seconds(3.0f);
    EXPECT_NEAR(manager->LevelCompleteGlow->transform().localEulerAngles().z, 135.0f, 1.0f);
    EXPECT_NEAR(first.localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(second.localScale().x, 1.0f, 1e-4f);
}

TEST_F(UIManagerTest, ALossFillsTheFailPanelAndLeavesTheGlowStill) {
    Open();
    manager->OnGameEnd(false, 4, 120);
    EXPECT_TRUE(Shown(manager->GameFailView));
    EXPECT_FALSE(Shown(manager->GameWinView));
    EXPECT_EQ(manager->LevelFailLevelText->text, "Level 4");
    EXPECT_EQ(manager->LevelFailScoreText->text, "120");
    // Long enough for a running glow to have turned visibly, given its 90 degrees per 2 s, so a
    // zero angle means the spin never started.
    Seconds(1.0f);
    EXPECT_EQ(manager->LevelCompleteGlow->transform().localEulerAngles(), Vector3::zero());
}

TEST_F(UIManagerTest, KitGameManagerFixesTheClockAndLogsLevels) {
    // Starts from a wrong time scale, so the 1 expected below must have been set by the game
    // manager.
    engine::Time::SetTimeScale(0.5f);
    Tolver::GameManager* game = nullptr;
    LoadDemo([&](engine::Scene& s) {
        game = &s.CreateObject("Game").AddComponent<Tolver::GameManager>();
    });
    EXPECT_EQ(app->targetFrameRate(), 60);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The host's step is its own whatever rate is asked.
    EXPECT_FLOAT_EQ(app->frameStep(), demo_test::kStep);
    storage.SetCurrentLevel(5);
    log.Clear();
    bus().Fire(GameSignals::LevelStartedSignal{5});
    // The completed level, 0, differs from both the stored level and the running level, 5, so the
    // logged number has to come from the signal.
    bus().Fire(GameSignals::LevelCompletedSignal{0});
    EXPECT_EQ(log.Lines(engine::LogLevel::Info),
              (std::vector<std::string>{"GameManager: Level 5 Started",
                                        "GameManager: Level 0 Complete"}));
    EXPECT_EQ(game->runningLevel(), 5);
    // A disabled manager must stop listening: the next signal adds no third line.
    game->SetEnabled(false);
    bus().Fire(GameSignals::LevelStartedSignal{6});
    EXPECT_EQ(log.Lines(engine::LogLevel::Info).size(), 2u);
}

TEST_F(UIManagerTest, DemoInstallerBindsTheScenesWallet) {
    // Looks only at the installer's list of bindings, so no scene is loaded. An added or removed
    // binding changes this list and fails the test.
    EXPECT_EQ(DemoInstaller().Bindings().Describe(),
              (std::vector<std::string>{"PlayerResource: hierarchy"}));
}

}  // namespace
