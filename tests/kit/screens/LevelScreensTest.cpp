/*
 * Drives the level screens, the final-score panel and the small screens through taps, signals and
 * direct calls, then compares the events, log lines and widget states. The fixtures build each
 * screen under the shared canvas, wire its fields and only then switch its root on. What the
 * screens show comes from the storage, so tests set the level, score or switches there before the
 * call that reads them. Many checks stand one step before and one step after a delay ends, which
 * pins its length exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/haptics/Haptics.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Toggle.hpp"
#include "framework/resources/ResourceData.hpp"
#include "kit/screens/CompleteLevelView.hpp"
#include "kit/screens/FailLevelView.hpp"
#include "kit/screens/FinalScoreUI.hpp"
#include "kit/screens/InLevelView.hpp"
#include "kit/screens/LevelManagerDemo.hpp"
#include "kit/screens/PlayerDialogueView.hpp"
#include "kit/screens/PreLevelView.hpp"
#include "kit/screens/SettingsView.hpp"
#include "kit/screens/UiFeedback.hpp"
#include "tests/kit/DemoSceneSupport.hpp"
#include "tests/kit/screens/ScreensTestSupport.hpp"

namespace {

using demo_test::DemoFixture;
using engine::HapticPattern;
using engine::Input;
using engine::LogLevel;
using screens_test::MakeButton;
using screens_test::MakeRoot;
using screens_test::MakeText;
using screens_test::MakeView;

constexpr engine::Vector2 kOutside{100.0f, 100.0f};
// Button positions are offsets from the canvas centre at (540, 960), so the start button at (0,
// -300) is tapped at (540, 660). The other tap points in these tests are worked out in the same
// way.
constexpr engine::Vector2 kOnButton{540.0f, 660.0f};

// Press and release come without a step between them. Callers run a step afterwards so that the
// tap is handled.
void Tap(engine::Vector2 at) {
    Input::PressPointer(0, at);
    Input::ReleasePointer(0, at);
}

// The template level screens of a demo scene with its sample level manager, on stored level 3.
class LevelScreensTest : public DemoFixture {
protected:
    // Level 3 is stored before a scene exists, so the screens find it when they start.
    LevelScreensTest() {
        coins.name = "Coins";
        coins.unitPreviewSprite = &coinSprite;
        storage.SetCurrentLevel(3);
    }
    void Open(bool withLevelText = true) {
        // The builder runs again when the level is reloaded, after Open has returned. That is why
        // the flag is captured by value, and why the fixture's pointers then lead to the new
        // screens.
        LoadDemo([this, withLevelText](engine::Scene& s) {
            wallet->possibleResources = {&coins};
            engine::SceneObject& screens = *canvas;

            engine::SceneObject& preRoot = MakeRoot(screens, "PreLevel");
            pre = &preRoot.AddComponent<PreLevelView>();
            pre->view = &MakeView(preRoot, "Panel");
            // Left null on request, to show that the screen works without its text.
            if (withLevelText) pre->levelText = &MakeText(preRoot, "Level");
            pre->startButton = &MakeButton(preRoot, "Start", {0.0f, -300.0f});
            pre->settingsButton = &MakeButton(preRoot, "Settings", {0.0f, 600.0f});
            preRoot.SetActive(true);

            engine::SceneObject& inRoot = MakeRoot(screens, "InLevel");
            in = &inRoot.AddComponent<InLevelView>();
            in->view = &MakeView(inRoot, "Bar");
            in->currentLevel = &MakeText(inRoot, "Current");
            in->nextLevel = &MakeText(inRoot, "Next");
            in->progressFill = &inRoot.CreateChild("Fill").AddComponent<engine::Image>();
            inRoot.SetActive(true);

            engine::SceneObject& winRoot = MakeRoot(screens, "Complete");
            complete = &winRoot.AddComponent<CompleteLevelView>();
            complete->view = &MakeView(winRoot, "Panel");
            complete->levelText = &MakeText(winRoot, "Level");
            complete->scoreText = &MakeText(winRoot, "Score");
            complete->resourceImage = &winRoot.CreateChild("Icon").AddComponent<engine::Image>();
            complete->nextButton = &MakeButton(winRoot, "Next", {0.0f, -600.0f});
            winRoot.SetActive(true);

            engine::SceneObject& failRoot = MakeRoot(screens, "Fail");
            fail = &failRoot.AddComponent<FailLevelView>();
            fail->view = &MakeView(failRoot, "Panel");
            fail->levelCompleteText = &MakeText(failRoot, "Level");
            fail->reloadButton = &MakeButton(failRoot, "Retry", {300.0f, -600.0f});
            failRoot.SetActive(true);

            demo = &s.CreateObject("LevelManager").AddComponent<LevelManagerDemo>();
        });
    }
    // Flying icons are children of the utils object. One that has landed may still hang there
    // until its destruction is carried out, so those pending are not counted.
    std::size_t Icons() const {
        std::size_t count = 0;
        const engine::Transform& t = utils->transform();
        for (int i = 0; i < t.childCount(); ++i)
            if (!t.GetChild(i)->sceneObject().IsPendingDestroy()) ++count;
        return count;
    }

    engine::Sprite coinSprite;
    ResourceData coins;
    PreLevelView* pre = nullptr;
    InLevelView* in = nullptr;
    CompleteLevelView* complete = nullptr;
    FailLevelView* fail = nullptr;
    LevelManagerDemo* demo = nullptr;
};

TEST_F(LevelScreensTest, ATapOutsideTheInterfaceStartsTheLevelOnceAndAButtonTapDoesNot) {
    Open();
    // Loading alone announces the level and does not start it.
    EXPECT_EQ(events, (std::vector<std::string>{"LevelLoaded"}));
    EXPECT_EQ(pre->levelText->text, "LEVEL 3");
    EXPECT_FALSE(pre->view->IsHidden());

    Tap({540.0f, 1560.0f});  // the settings button
    Steps(1);
    EXPECT_EQ(events, (std::vector<std::string>{"LevelLoaded", "SettingsOpened"}));
    EXPECT_FALSE(pre->levelStarted());

    log.Clear();
    // This point lies on none of the buttons, so the tap counts as one outside the interface.
    Tap(kOutside);
    Steps(1);
    EXPECT_EQ(events.back(), "LevelStarted 3");
    EXPECT_TRUE(pre->view->IsHidden());
    EXPECT_EQ(log.Lines(LogLevel::Info),
              (std::vector<std::string>{"StartGame call from PreLevelView"}));

    // Once started, neither another tap nor the start button fires again.
    Tap(kOutside);
    Steps(1);
    // The start button's place is tapped although its panel is now hidden. The count of one covers
    // both ways of starting.
    Tap(kOnButton);
    Steps(1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "LevelStarted 3"), 1);
}

TEST_F(LevelScreensTest, TheStartButtonStartsTheLevelAndAMissingTextIsLogged) {
    Open(false);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "levelText is null"));
    Tap(kOnButton);
    Steps(1);
    // One start and not two: a tap on the button is not also taken as a tap outside the interface.
    EXPECT_EQ(events, (std::vector<std::string>{"LevelLoaded", "LevelStarted 3"}));
}

TEST_F(LevelScreensTest, TheBarShowsAQuarterSecondAfterStartAndFollowsProgress) {
    // The delay runs on the host's clock, so a paused game does not hold it.
    engine::Time::SetTimeScale(0.0f);
    Open();
    EXPECT_TRUE(in->view->IsHidden());
    // The start frame is the first of the quarter second.
    Seconds(0.25f - 2.0f * demo_test::kStep);
    EXPECT_TRUE(in->view->IsHidden());
    Steps(1);
    EXPECT_FALSE(in->view->IsHidden());
    engine::Time::SetTimeScale(1.0f);

    demo->LevelStart();
    EXPECT_EQ(in->currentLevel->text, "3");
    EXPECT_EQ(in->nextLevel->text, "4");
    EXPECT_EQ(in->progressFill->fillAmount, 0.0f);
    // Ten steps of 0.1 fill the bar. The sum is compared with a tolerance, since 0.1 has no exact
    // float value.
    for (int i = 0; i < 10; ++i) demo->AddProgress();
    EXPECT_NEAR(in->progressFill->fillAmount, 1.0f, 1e-5f);
    // The manager's own progress runs on past 1, while the bar is held at full.
    demo->AddProgress();
    EXPECT_NEAR(demo->progress(), 1.1f, 1e-5f);
    EXPECT_EQ(in->progressFill->fillAmount, 1.0f);
    // Index 2 is the first progress event, after LevelLoaded and LevelStarted.
    EXPECT_EQ(events[2], "Progress 0.10");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "LevelManager: LevelStart 3"));
}

TEST_F(LevelScreensTest, CompletionCountsUpFliesIconsAndShowsNextAfterTheIcons) {
    Open();
    storage.SetCurrentScore(95);
    log.Clear();
    // The debug completion carries level 0; the screen shows the stored level anyway.
    in->DoLevelComplete();
    EXPECT_EQ(events.back(), "LevelCompleted 0");
    EXPECT_FALSE(complete->view->IsHidden());
    EXPECT_EQ(complete->levelText->text, "LEVEL 3");
    EXPECT_EQ(complete->resourceImage->sprite, &coinSprite);
    EXPECT_EQ(complete->scoreText->text, "0");
    // Hidden at first, so that the player cannot move on before the count and the icons are done.
    EXPECT_FALSE(complete->nextButton->sceneObject().active());

    Seconds(0.5f);
    // Half of the one-second count: 95 x 0.5 = 47.5, shown without its fraction. Icons wait until
    // the count is complete.
    EXPECT_EQ(complete->CurrentScore(), 47);
    EXPECT_EQ(Icons(), 0u);
    Seconds(0.5f);
    EXPECT_EQ(complete->scoreText->text, "95");
    EXPECT_EQ(Icons(), 3u);  // one per whole 30 points

    // Shown at 1 + 1.25 x 1 s.
    Seconds(1.25f - demo_test::kStep);
    EXPECT_FALSE(complete->nextButton->sceneObject().active());
    Steps(1);
    EXPECT_TRUE(complete->nextButton->sceneObject().active());
    // Other components log at this level too, so just the two lines of this screen are picked out
    // and their order compared.
    std::vector<std::string> screenLines;
    for (const std::string& line : log.Lines(LogLevel::Info))
        if (line.find("Level Complete") != std::string::npos ||
            line.find("next button") != std::string::npos)
            screenLines.push_back(line);
    EXPECT_EQ(screenLines, (std::vector<std::string>{"Level Complete UI OnLevelComplete",
                                                     "set next button to true"}));
    Tap({540.0f, 360.0f});
    Steps(1);
    EXPECT_EQ(events.back(), "LevelLoadNext");
}

// Whole thirties count and the rest is dropped: 29 gives none, 30 gives one and 95 gives three.
// All cases run in one scene, so each waits until its icons are gone before the next begins.
TEST_F(LevelScreensTest, IconsPerScoreFlyOnePerWholeThirty) {
    const struct {
        int score;
        std::size_t icons;
    } cases[] = {{0, 0}, {29, 0}, {30, 1}, {95, 3}, {300, 10}};
    Open();
    for (const auto& c : cases) {
        storage.SetCurrentScore(c.score);
        demo->LevelComplete();
        // The icons set off when the count ends, one second after completion.
        Seconds(1.0f);
        EXPECT_EQ(Icons(), c.icons) << c.score;
        Seconds(3.0f);  // every icon lands
        EXPECT_EQ(Icons(), 0u);
    }
}

TEST_F(LevelScreensTest, FailureShowsTheRetryWhichReloadsThroughTheManager) {
    Open();
    demo->LevelFail();
    EXPECT_EQ(events.back(), "LevelFailed 3");
    EXPECT_FALSE(fail->view->IsHidden());
    EXPECT_EQ(fail->levelCompleteText->text, "LEVEL 3");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "LevelManager: LevelFail 3"));
    // The retry button, 300 right of the centre and 600 below it.
    Tap({840.0f, 360.0f});
    Steps(1);
    EXPECT_EQ(events.back(), "LevelLoadSame");

    // The manager's own reload builds fresh screens that wait for a new start.
    demo->AddProgress();
    // Kept for the comparison alone; the view it points to belongs to the scene that is being
    // replaced.
    PreLevelView* before = pre;
    events.clear();
    demo->LevelLoadSame();
    // The reload is not complete when LevelLoadSame returns. The fixture's pointers may be used
    // again after this call.
    FinishReload();
    EXPECT_EQ(events, (std::vector<std::string>{"LevelLoadSame", "LevelLoaded"}));
    EXPECT_NE(pre, before);
    EXPECT_FALSE(pre->levelStarted());
    EXPECT_EQ(demo->progress(), 0.0f);
}

TEST_F(LevelScreensTest, LoadNextSavesTheNextLevelBeforeItsSignal) {
    Open();
    // Read inside the handler, because a check after the call could not tell whether the level was
    // saved before or after the signal.
    int levelAtSignal = 0;
    bus().Subscribe<GameSignals::LevelLoadNextSignal>(
        [&] { levelAtSignal = storage.CurrentLevel(); });
    // Scores add up across calls: 40 + 2 = 42.
    demo->AddScore(40);
    demo->AddScore(2);
    EXPECT_EQ(storage.CurrentScore(), 42);
    demo->LevelComplete();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "LevelManager: LevelComplete 3"));
    demo->LevelLoadNext();
    EXPECT_EQ(levelAtSignal, 4);
    // Read from the store itself, so the new level has been written out and is not just held in
    // memory. The default of 0 would show up if the key were absent.
    EXPECT_EQ(store().LoadInt("CurrentLevel", 0), 4);
    EXPECT_EQ(scene().name(), "Demo");
}

// The final-score panel with its coin and counter.
class FinalScoreTest : public DemoFixture {
protected:
    // Both transforms are set before the panel is switched on: the point where the coins burst
    // out, and the counter they fly to, which lies outside the panel.
    FinalScoreTest() {
        LoadDemo([this](engine::Scene&) {
            engine::SceneObject& panel = MakeRoot(*canvas, "FinalScore");
            score = &panel.AddComponent<FinalScoreUI>();
            score->entityText = &MakeText(panel, "Entities");
            score->scoreText = &MakeText(panel, "Score");
            score->currencyTransform = &panel.CreateChild("Burst").transform();
            counter = &canvas->CreateChild("Counter").transform();
            counter->SetPosition({500.0f, 900.0f, 0.0f});
            score->finalCurrencyTransform = counter;
            score->currencyPrefab = &coin;
            panel.SetActive(true);
        });
    }
    // Coins are spawned under the panel beside its texts and the burst point, hence the check by
    // name. Those waiting to be destroyed count as gone.
    int Coins() const {
        int count = 0;
        const engine::Transform& t = score->transform();
        for (int i = 0; i < t.childCount(); ++i) {
            const engine::SceneObject& child = t.GetChild(i)->sceneObject();
            if (child.name() == "Coin" && !child.IsPendingDestroy()) ++count;
        }
        return count;
    }
    // A reference to the live record and not a copy, so each call sees what has been played up to
    // then.
    const std::vector<HapticPattern>& played() { return engine::Haptics::Current()->played(); }

    // An empty builder is enough, since the tests count coins by name and never look at their
    // parts.
    engine::ObjectTemplate coin{"Coin", [](engine::SceneObject&) {}};
    FinalScoreUI* score = nullptr;
    engine::Transform* counter = nullptr;
};

TEST_F(FinalScoreTest, CoinsPerScoreAreCappedAndNeedOneWholeScale) {
    const struct {
        int coins;
        int scale;
        int spawned;
    } cases[] = {{35, 10, 3}, {1000, 10, 20}, {9, 10, 0}, {10, 10, 1}, {-50, 10, 0}, {5, 0, 0}};
    for (const auto& c : cases) {
        score->CollectCoins(c.coins, c.scale);
        EXPECT_EQ(Coins(), c.spawned) << c.coins << " / " << c.scale;
        // The longest flight is 0.5 s of waiting, 0.5 s out and 0.5 s to the counter, so every
        // coin of this case is gone before the next one.
        Seconds(1.5f);
        EXPECT_EQ(Coins(), 0) << c.coins << " / " << c.scale;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "coins need a scale above 0"));
}

TEST_F(FinalScoreTest, EachLandingCoinPopsTheCounterWithASuccessHaptic) {
    score->CollectCoins(10, 10);
    // Drops whatever was played so far, so that the record below holds the landing alone.
    engine::Haptics::Current()->ClearPlayed();
    // Out for 0.5 s after up to 0.5 s, then 0.5 s to the counter.
    Seconds(1.0f - demo_test::kStep);
    EXPECT_EQ(Coins(), 1);
    EXPECT_TRUE(played().empty());
    int frames = 0;
    // The wait before take-off varies, so the landing is looked for frame by frame. The limit of
    // 64 makes a coin that never lands fail the test and not hang it.
    while (Coins() == 1 && frames < 64) {
        Steps(1);
        ++frames;
    }
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(played(), std::vector<HapticPattern>{HapticPattern::Success});
    // A few frames into the pop the counter is enlarged, and half a second later it is back at its
    // normal size.
    Steps(4);
    EXPECT_GT(counter->localScale().x, 1.0f);
    Seconds(0.5f);
    EXPECT_NEAR(counter->localScale().x, 1.0f, 1e-5f);
}

TEST_F(FinalScoreTest, ShowOpensThenCountsBothScoresAndBurstsTheCoins) {
    // Both counters and the panel's scale start from zero, whatever the final numbers are.
    score->Prepare(7, 40);
    EXPECT_EQ(score->entityText->text, "x0");
    EXPECT_EQ(score->scoreText->text, "0");
    EXPECT_EQ(score->transform().localScale(), engine::Vector3::zero());
    bool done = false;
    score->Show([&] { done = true; });
    Seconds(1.0f);
    EXPECT_NEAR(score->transform().localScale().x, 1.0f, 1e-5f);
    // The first second goes to opening the panel, so the callback is still due.
    EXPECT_FALSE(done);
    Seconds(0.25f + 2 * demo_test::kStep);
    EXPECT_TRUE(done);
    EXPECT_EQ(score->scoreText->text, "40");
    // 40 points give 4 coins, one for each whole 10.
    EXPECT_EQ(Coins(), 4);
    Seconds(0.25f);
    EXPECT_EQ(score->entityText->text, "x7");
}

// The settings panel, the dialogue and the haptic hook.
class SmallScreensTest : public DemoFixture {};

TEST_F(SmallScreensTest, SettingsWriteTheSwitchesAndPauseThroughTheirSignals) {
    SettingsView* settings = nullptr;
    engine::Button* open = nullptr;
    LoadDemo([&](engine::Scene&) {
        engine::SceneObject& root = MakeRoot(*canvas, "Settings");
        settings = &root.AddComponent<SettingsView>();
        settings->view = &MakeView(root, "Panel");
        const auto toggle = [&](const char* name) {
            return engine::Ref<engine::Toggle>(
                root.CreateChild(name).AddComponent<engine::Toggle>());
        };
        settings->hapticToggle = toggle("Haptics");
        settings->sfxToggle = toggle("Sfx");
        settings->musicToggle = toggle("Music");
        settings->privacyButton = &MakeButton(root, "Privacy", {0.0f, 300.0f});
        settings->privacyUrl = "https://example.org/privacy";
        settings->closeButton = &MakeButton(root, "Close", {0.0f, -300.0f});
        root.SetActive(true);
        open = &MakeButton(*canvas, "Open", {-400.0f, 0.0f});
    });
    // Two toggles are changed and one is left alone, which shows that each writes its own switch.
    settings->hapticToggle->SetIsOn(false);
    settings->musicToggle->SetIsOn(false);
    EXPECT_FALSE(storage.IsHapticOn());
    EXPECT_TRUE(storage.IsSfxOn());
    EXPECT_FALSE(storage.IsMusicOn());

    // Opened before its show handler is attached (0.5 s after start), the panel shows quietly.
    bus().Fire(GameSignals::SettingsOpenedSignal{});
    Steps(2);
    EXPECT_FALSE(settings->view->IsHidden());
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Settings show"));
    // Hidden again so that the second opening starts from a closed panel.
    settings->view->Hide(true);
    engine::Time::SetTimeScale(0.0f);  // unscaled: the attach still comes
    Seconds(0.5f);
    engine::Time::SetTimeScale(1.0f);

    // Changed behind the panel's back: the toggle was left off, so finding it on below shows that
    // opening reads the switches from the storage again.
    storage.SetIsHapticOn(true);
    events.clear();
    bus().Fire(GameSignals::SettingsOpenedSignal{});
    Steps(2);
    EXPECT_EQ(events, (std::vector<std::string>{"SettingsOpened", "PausedGame"}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Settings show"));
    EXPECT_TRUE(settings->hapticToggle->isOn());
    EXPECT_FALSE(settings->musicToggle->isOn());

    Tap({540.0f, 1260.0f});  // privacy
    Steps(1);
    EXPECT_EQ(app->openedUrls(), std::vector<std::string>{"https://example.org/privacy"});
    // Closing hides the panel and also lifts the pause, as the last event shows.
    Tap({540.0f, 660.0f});  // close
    Steps(2);
    EXPECT_TRUE(settings->view->IsHidden());
    EXPECT_EQ(events.back(), "PlayedGame");
    (void)open;
}

TEST_F(SmallScreensTest, DialogueTypesInHalfASecondAndContinueStartsTheLevel) {
    PlayerDialogueView* dialogue = nullptr;
    LoadDemo([&](engine::Scene&) {
        engine::SceneObject& root = MakeRoot(*canvas, "Dialogue");
        dialogue = &root.AddComponent<PlayerDialogueView>();
        dialogue->view = &MakeView(root, "Panel");
        dialogue->dialogueText = &MakeText(root, "Text");
        dialogue->continueButtonPanel = &root.CreateChild("ContinuePanel");
        dialogue->continueButton = &MakeButton(root, "Continue");
        dialogue->_dialogue = "Héllo, ok";  // eight characters, one of two bytes
        root.SetActive(true);
    });
    // 0.5 s / 8 = 1/16 s per character: four frames each; the first is typed at once.
    EXPECT_EQ(dialogue->dialogueText->text, "H");
    // Continue stays hidden until the whole line has been typed.
    EXPECT_FALSE(dialogue->continueButton->sceneObject().active());
    Steps(4);
    // Typing goes by characters and not by bytes: the two bytes of é appear together, where a step
    // of one byte would leave half a character on the screen.
    EXPECT_EQ(dialogue->dialogueText->text, "Hé");
    Seconds(0.5f);
    EXPECT_EQ(dialogue->dialogueText->text, "Héllo, ok");
    EXPECT_TRUE(dialogue->continueButton->sceneObject().active());
    EXPECT_TRUE(dialogue->continueButtonPanel->active());
    EXPECT_TRUE(dialogue->continueButton->Click());
    EXPECT_EQ(events, (std::vector<std::string>{"LevelStarted 0"}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Continue button press"));

    // An empty line shows the button at once.
    dialogue->_dialogue.clear();
    dialogue->Show();
    EXPECT_TRUE(dialogue->continueButton->sceneObject().active());
    EXPECT_EQ(dialogue->dialogueText->text, "");
}

TEST_F(SmallScreensTest, UiFeedbackPlaysTheSelectionOnlyWhileHapticsAreOn) {
    UiFeedback* feedback = nullptr;
    LoadDemo([&](engine::Scene& s) {
        feedback = &s.CreateObject("Feedback").AddComponent<UiFeedback>();
    });
    // Starts from an empty record, so that one entry means one call played.
    engine::Haptics::Current()->ClearPlayed();
    feedback->PlayHapticSelection();
    storage.SetIsHapticOn(false);
    // The same call with the switch off adds nothing, so the switch is read at each call and not
    // once at the start.
    feedback->PlayHapticSelection();
    EXPECT_EQ(engine::Haptics::Current()->played(),
              std::vector<HapticPattern>{HapticPattern::Selection});
}

}  // namespace
