/*
 * Checks what a button gives back when clicked: a press animation, a sound and a haptic pulse
 * while it is clickable, and a locked sound with a rising text or a view while it is not. Start
 * builds the scene, lets one step run and then stops the clock, so whatever the tests see move
 * afterwards runs on unscaled time. Results are read from the scene itself: playing audio sources,
 * recorded haptics, the button's scale and the label found under it. The haptics switch is reached
 * through the StorageManager that a probe component receives.
 */
#include "engine/ui/ShineEffect.hpp"
#include "framework/views/ButtonFeedback.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Time.hpp"
#include "engine/haptics/Haptics.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/animation/ScaleInAnimation.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/audio/SoundPlayer.hpp"
#include "framework/composition/SoundPlayerInstaller.hpp"
#include "framework/saving/StorageManager.hpp"
#include "tests/framework/CompositionTestSupport.hpp"
#include "tests/framework/ViewTestSupport.hpp"

namespace {

using composition_test::FrameworkFixture;
using composition_test::Wants;
using engine::HapticPattern;

// Half of the 0.25 s press and a quarter of the 0.5 s text rise, so both can be caught midway.
constexpr float kFine = 0.125f;

// The player and its audio source sit on different objects, so the player has to be given the
// reference by hand.
const engine::ObjectTemplate kSoundPlayer{
    "SoundPlayer", [](engine::SceneObject& root) {
        auto& source = root.CreateChild("Source").AddComponent<engine::AudioSource>();
        root.AddComponent<SoundPlayer>().source = engine::Ref<engine::AudioSource>(source);
    }};

// The question mark is a placeholder that must be replaced; the tests expect to read the
// feedback's own string instead.
const engine::ObjectTemplate kLockedText{
    "LockedText", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>();
        root.CreateChild("Label").AddComponent<engine::TextLabel>().text = "?";
    }};

// A quarter of a second makes the press last exactly two kFine steps; the other settings keep
// their defaults.
ScaleInAnimation MakePress() {
    ScaleInAnimation press;
    press.animationDuration = 0.25f;
    return press;
}

// The tests call Start themselves instead of relying on SetUp, because the kind of locked feedback
// has to be chosen before the scene is built.
class ButtonFeedbackTest : public FrameworkFixture {
protected:
    // A button with its feedback under the screen's canvas, in a scene with sound effects; the
    // game is paused, since the dialogs that hold most buttons pause it.
    void Start(NonInteractableType lockedType = NonInteractableType::TextPopup) {
        BootProject();
        // The template has to be in place before the installer is handed to the scene.
        sounds.soundPlayerTemplate = &kSoundPlayer;
        LoadScene("Menu", {&sounds}, [&](engine::Scene& scene) {
            scene.CreateObject("Sound").AddComponent<SoundManager>();
            storage = &scene.CreateObject("Probe").AddComponent<Wants<StorageManager>>();
            engine::SceneObject& canvas = viewtest::AddRootCanvas(scene);
            engine::SceneObject& object = canvas.CreateChild("Play");
            // A position away from zero gives meaning to the later check that the locked text
            // appears where the button is.
            object.AddComponent<engine::RectTransform>().SetAnchoredPositionField({100.0f, 200.0f});
            image = &object.AddComponent<engine::Image>();
            image->sprite = &playSprite;
            button = &object.AddComponent<engine::Button>();
            shine = &object.AddComponent<engine::ShineEffect>();
            feedback = &object.AddComponent<ButtonFeedback>();
            feedback->button = button;
            feedback->clickSfx = &clickClip;
            feedback->clickAnimation = &press;
            feedback->nonInteractableSfx = &lockedClip;
            feedback->nonInteractableType = lockedType;
            feedback->nonInteractableTextPrefab = &kLockedText;
            feedback->nonInteractableSprite = &lockedSprite;
            lockedView = &viewtest::AddPanel(canvas, "LockedInfo");
            feedback->nonInteractableView = lockedView;
        });
        app.Step(kFine);  // start steps
        engine::Time::SetTimeScale(0.0f);
        // Drops any pulse from the start, so the tests compare against their own clicks alone.
        engine::Haptics::Current()->ClearPlayed();
    }

    // The clips playing now, by name.
    std::vector<std::string> Playing() {
        std::vector<engine::AudioSource*> sources;
        app.scenes().activeScene()->FindComponents(sources, false);
        std::vector<std::string> names;
        for (const engine::AudioSource* source : sources)
            if (source->isPlaying()) names.push_back(source->clip->name);
        return names;
    }
    const std::vector<HapticPattern>& Haptics() const {
        return engine::Haptics::Current()->played();
    }
    float Scale() const { return button->transform().localScale().x; }

    SoundPlayerInstaller sounds;
    engine::AudioClip clickClip{"Click", 0.25f};
    engine::AudioClip lockedClip{"Locked", 0.25f};
    engine::Sprite playSprite{"Play"};
    engine::Sprite lockedSprite{"Padlock"};
    ScaleInAnimation press = MakePress();
    // A probe whose only use here is to reach the injected StorageManager through got.
    Wants<StorageManager>* storage = nullptr;
    engine::Image* image = nullptr;
    engine::Button* button = nullptr;
    engine::ShineEffect* shine = nullptr;
    ButtonFeedback* feedback = nullptr;
    UIView* lockedView = nullptr;
};

TEST_F(ButtonFeedbackTest, AClickAnimatesSoundsAndBuzzesOnlyWhileHapticsAreOn) {
    Start();
    ASSERT_TRUE(button->Click());
    EXPECT_EQ(Playing(), std::vector<std::string>{"Click"});
    EXPECT_EQ(Haptics(), std::vector<HapticPattern>{HapticPattern::Selection});
    app.Step(kFine);
    // Half the time gives 0.75 of the way, as a quadratic ease-out does: 1 - 0.5 * 0.5. The scale
    // is then 1 - 0.15 * 0.75 = 0.8875.
    EXPECT_EQ(Scale(), 1.0f + (0.85f - 1.0f) * 0.75f);  // pressing while paused
    app.Step(kFine);
    EXPECT_EQ(Scale(), 0.85f);

    storage->got->SetIsHapticOn(false);
    app.Step(0.5f);
    ASSERT_TRUE(button->Click());
    EXPECT_EQ(Playing(), std::vector<std::string>{"Click"});
    // The record accumulates, so the single entry is the one from the first click; the second
    // click added a sound but no pulse.
    EXPECT_EQ(Haptics(), std::vector<HapticPattern>{HapticPattern::Selection});

    // Disabled, it no longer listens.
    app.Step(0.5f);
    feedback->SetEnabled(false);
    // The engine button itself is still interactable and takes the click; only the feedback has
    // stopped answering.
    ASSERT_TRUE(button->Click());
    EXPECT_EQ(Playing(), std::vector<std::string>{});
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(ButtonFeedbackTest, ALockedClickRaisesTheLockedTextTwoUnitsInHalfASecondWhilePaused) {
    Start();
    feedback->SetClickable(false);
    EXPECT_FALSE(feedback->IsClickable());
    EXPECT_TRUE(button->interactable);  // so that the click reaches the locked feedback
    EXPECT_EQ(image->sprite, &lockedSprite);
    EXPECT_FALSE(shine->enabled());  // the shine shows only on a clickable button

    const engine::Vector3 at = button->transform().position();
    ASSERT_TRUE(button->Click());
    EXPECT_EQ(Playing(), std::vector<std::string>{"Locked"});
    // Haptics are switched on here, so the silence comes from the button being locked.
    EXPECT_TRUE(Haptics().empty());
    auto* label = button->sceneObject().GetComponentInChildren<engine::TextLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Locked");
    // The Ref turns false when its object is destroyed, which the last check of the rise needs; a
    // plain pointer would dangle. The label is a child of the template's root, so its parent is
    // the popup.
    engine::Ref<engine::SceneObject> popup(&label->transform().parent()->sceneObject());
    EXPECT_EQ(popup->transform().parent(), &button->transform());
    EXPECT_EQ(popup->transform().position(), at);
    EXPECT_EQ(Scale(), 1.0f);  // no click animation

    app.Step(kFine);
    // A quarter of the time gives 1 - 0.75 * 0.75 = 0.4375 of the two units, so 0.875; half the
    // time gives 1.5.
    EXPECT_EQ(popup->transform().position().y, at.y + 2.0f * 0.4375f);
    app.Step(kFine);
    EXPECT_EQ(popup->transform().position().y, at.y + 2.0f * 0.75f);
    app.Step(kFine);
    app.Step(kFine);
    EXPECT_FALSE(popup);  // destroyed when the rise ended

    // The first popup must be gone by now, or the search below could find its label instead of the
    // new one.
    feedback->SetNonInteractableString("Soon");
    ASSERT_TRUE(button->Click());
    EXPECT_EQ(button->sceneObject().GetComponentInChildren<engine::TextLabel>()->text, "Soon");

    feedback->SetClickable(true);
    // The feedback has to remember the sprite it replaced, since nothing here hands it back.
    EXPECT_EQ(image->sprite, &playSprite);
    EXPECT_TRUE(shine->enabled());
}

TEST_F(ButtonFeedbackTest, ALockedClickCanShowAViewAndWithoutALockedSpriteTheImageStays) {
    Start(NonInteractableType::ShowView);
    ASSERT_TRUE(lockedView->IsHidden());
    // Cleared before locking, because the sprite is swapped by SetClickable and not by the click.
    feedback->nonInteractableSprite = nullptr;
    feedback->SetClickable(false);
    EXPECT_EQ(image->sprite, &playSprite);
    ASSERT_TRUE(button->Click());
    EXPECT_FALSE(lockedView->IsHidden());
    // The locked text template is still set, so its absence shows that the type alone decides
    // between text and view.
    EXPECT_EQ(button->sceneObject().GetComponentInChildren<engine::TextLabel>(), nullptr);
    EXPECT_EQ(Playing(), std::vector<std::string>{"Locked"});
}

}  // namespace
