/*
 * Tests the settings screen, which shows three switches for sound, vibration and music and keeps
 * them in step with the StorageManager. SetUp builds the screen on the project's object but runs
 * no frame, so a test can change the stored values before the screen first reads them. The toggles
 * are then checked on three levels: the flag on the screen, the stored value and the sprite. The
 * rest covers the pause while the panel is open, the two links and access from a scene.
 */
#include "framework/views/SettingView.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "framework/saving/StorageManager.hpp"
#include "tests/framework/CompositionTestSupport.hpp"
#include "tests/framework/ViewTestSupport.hpp"

namespace {

using composition_test::FrameworkFixture;
using composition_test::Wants;
using viewtest::kStep;

class SettingViewTest : public FrameworkFixture {
protected:
    void SetUp() override {
        // The returned project is kept because its context is the way to the StorageManager, which
        // is not among the objects built here.
        engine::ProjectContext& project = BootProject([&](engine::SceneObject& root) {
            timeManager = &root.CreateChild("Time").AddComponent<TimeManager>();
            engine::SceneObject& canvas = root.CreateChild("Canvas");
            canvas.AddComponent<engine::RectTransform>();
            canvas.AddComponent<engine::Canvas>();
            UIView& view = viewtest::AddPanel(canvas, "Settings");
            // Lets the panel test see a real change from hidden to shown.
            view.hideAtStart = true;
            settings = &view.sceneObject().AddComponent<SettingView>();
            settings->view = &view;
            settings->SoundImage =
                &view.sceneObject().CreateChild("Sound").AddComponent<engine::Image>();
            settings->VibrationImage =
                &view.sceneObject().CreateChild("Vibration").AddComponent<engine::Image>();
            settings->MusicImage =
                &view.sceneObject().CreateChild("Music").AddComponent<engine::Image>();
            settings->OnSprite = &on;
            settings->OffSprite = &off;
            settings->PrivacyLink = "https://example.org/privacy";
            settings->TermsLink = "https://example.org/terms";
            settings->closeButton = closeButton = &viewtest::AddButton(view.sceneObject(), "Close");
        });
        storage = project.context().Resolve<StorageManager>();
    }
    // The order is sound, vibration, music; the expected lists below rely on it. Comparing
    // addresses is enough, as the two sprites are members of the fixture.
    std::vector<const engine::Sprite*> Switches() const {
        return {settings->SoundImage->sprite, settings->VibrationImage->sprite,
                settings->MusicImage->sprite};
    }

    engine::Sprite on{"On"};
    engine::Sprite off{"Off"};
    TimeManager* timeManager = nullptr;
    SettingView* settings = nullptr;
    engine::Button* closeButton = nullptr;
    StorageManager* storage = nullptr;
};

// Nothing has been stored yet, so the first check shows the defaults.
TEST_F(SettingViewTest, AtFirstStartEverySwitchShowsOnAndAToggleIsStoredAtOnce) {
    app.Step(kStep);
    EXPECT_EQ(Switches(), (std::vector<const engine::Sprite*>{&on, &on, &on}));
    EXPECT_TRUE(settings->SoundOn && settings->VibrationOn && settings->MusicOn);

    settings->ToggleSound();
    EXPECT_FALSE(settings->SoundOn);
    // Read straight after the toggle with no step between, so the value has to be stored within
    // the call.
    EXPECT_FALSE(storage->IsSfxOn());
    settings->ToggleVibration();
    EXPECT_FALSE(storage->IsHapticOn());
    settings->ToggleMusic();
    EXPECT_FALSE(storage->IsMusicOn());
    EXPECT_EQ(Switches(), (std::vector<const engine::Sprite*>{&off, &off, &off}));
    // Toggling back changes only the middle switch, which shows that the three do not affect one
    // another.
    settings->ToggleVibration();
    EXPECT_TRUE(storage->IsHapticOn());
    EXPECT_EQ(Switches(), (std::vector<const engine::Sprite*>{&off, &on, &off}));
}

TEST_F(SettingViewTest, TheStoredSettingsAreShownWhenTheSceneStarts) {
    // Written before the first step, because the screen takes over the stored values when it
    // starts. Vibration is left alone to show that each switch reads its own value.
    storage->SetIsSfxOn(false);
    storage->SetIsMusicOn(false);
    app.Step(kStep);
    EXPECT_EQ(Switches(), (std::vector<const engine::Sprite*>{&off, &on, &off}));
    EXPECT_FALSE(settings->SoundOn);
    EXPECT_TRUE(settings->VibrationOn);
    EXPECT_FALSE(settings->MusicOn);
}

TEST_F(SettingViewTest, ThePanelPausesWhileOpenAndItsCloseButtonResumes) {
    app.Step(kStep);
    // A normal scale other than 1 shows that closing returns to the game's own speed and not to a
    // fixed value.
    timeManager->UpdateTimescale(2.0f);
    settings->ShowSettingsPanel();
    EXPECT_FALSE(settings->view->IsHidden());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    app.Step(kStep);
    ASSERT_TRUE(closeButton->Click());
    EXPECT_TRUE(settings->view->IsHidden());
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);

    settings->SetEnabled(false);
    // The listener lives only while the component is enabled, and enabling again adds exactly one.
    EXPECT_EQ(closeButton->OnClick.Count(), 0);
    settings->SetEnabled(true);
    EXPECT_EQ(closeButton->OnClick.Count(), 1);
}

TEST_F(SettingViewTest, TheLinksOpenInTheBrowserAndAnUnsetOneIsRefused) {
    // True asks for the terms page and false for the privacy page, which the order of the opened
    // addresses confirms.
    settings->OpenLink(true);
    settings->OpenLink(false);
    EXPECT_EQ(app.openedUrls(), (std::vector<std::string>{"https://example.org/terms",
                                                          "https://example.org/privacy"}));
    settings->TermsLink.clear();
    settings->OpenLink(true);
    // Still the two from before: the empty address was not passed on, and a warning was logged
    // instead.
    EXPECT_EQ(app.openedUrls().size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "SettingView: no address is set for the terms page."));
}

TEST_F(SettingViewTest, TheSettingsScreenReachesTheScenes) {
    Wants<SettingView>* user = nullptr;
    LoadScene("Menu", {}, [&](engine::Scene& scene) {
        user = &scene.CreateObject("User").AddComponent<Wants<SettingView>>();
    });
    // The scene gets the very screen built on the project's object.
    EXPECT_EQ(user->got, settings);
}

}  // namespace
