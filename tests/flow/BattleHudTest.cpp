/*
 * Runs the battle HUD in a level of three empty waves and checks what its views show for coins,
 * health, waves, skill progress, bosses, the chest and flying coins. BuildHud puts the views into
 * the battle scene and keeps pointers to their parts. A test starts the battle, drives it through
 * signals, the base, the level or a button, steps time and reads the widgets. The time scale is
 * shared state: some tests set it to 0 to tell waits on unscaled time from moves on scaled time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/InventorySignals.hpp"
#include "board/InventorySilverCoinSignal.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flow/BossView.hpp"
#include "flow/CoinCollectionUIAnimation.hpp"
#include "flow/CombatView.hpp"
#include "flow/InGameView.hpp"
#include "flow/SilverChestAnimation.hpp"
#include "framework/animation/ScaleInAnimation.hpp"
#include "framework/views/ButtonFeedback.hpp"
#include "framework/views/UIView.hpp"
#include "tests/flow/LevelRunFixture.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {

using levelrun::LevelRunFixture;

// World height at which the popup starts. It slides to 0 and later leaves to the same distance
// below, -300.
constexpr float kPopupY = 300.0f;
// The fader's fill as built, which a damage flash rises to as its peak.
constexpr float kFaderFill = 0.8f;

// Lives at namespace scope, as the coin animation is given its address and not a copy.
const engine::ObjectTemplate kCoin{"Coin", [](engine::SceneObject& root) {
                                       root.AddComponent<engine::RectTransform>();
                                       root.AddComponent<engine::Image>();
                                   }};

// A level of three empty waves with the whole HUD on its canvas.
class BattleHudTest : public LevelRunFixture {
protected:
    void SetUp() override {
        LevelSetting* played = &assets.Level("W0L0", 3);
        assets.World("W0", {played});
        // With 0.25 s for each way of the pop, the stages of the chest fall on quarter seconds
        // that the chest tests can step to.
        chestPop.animationDuration = 0.25f;
        buildBattle = [this](engine::Scene& scene) { BuildHud(scene); };
    }

    // Each call overwrites the widget pointers, so after a reload they name the parts of the new
    // scene. Where a view's field and a fixture pointer are set in one statement, both refer to
    // the same object.
    void BuildHud(engine::Scene& scene) {
        engine::SceneObject& canvas = viewtest::AddRootCanvas(scene);
        // The board's installer declares this one in the game.
        canvas.AddComponent<levelrun::LambdaInstaller>().install = [](engine::Context& c) {
            // The subscriber is optional, as DisabledViewsLetGoOfEverything fires this count after
            // the HUD has been switched off.
            c.DeclareSignal<InventorySignals::SilverCoinCountUpdated>().OptionalSubscriber();
            c.Bind<ISilverCoinSignal>().FromFactory(
                [](engine::Resolver&) { return std::make_unique<InventorySilverCoinSignal>(); });
        };

        engine::SceneObject& hudObject = canvas.CreateChild("Hud");
        hudObject.AddComponent<engine::RectTransform>();
        hud = &hudObject.AddComponent<InGameView>();
        // The label gets a parent of its own because a pulse colours the label but scales the
        // badge around it.
        engine::SceneObject& badge = hudObject.CreateChild("CoinBadge");
        badge.AddComponent<engine::RectTransform>();
        hud->silverCoinsText = coins = &viewtest::AddLabel(badge, "Coins");
        coinBadge = &badge.transform();
        hud->heartText = heart = &viewtest::AddLabel(hudObject, "Heart");
        hud->heartSliderFillImage = heartFill =
            &hudObject.CreateChild("HeartFill").AddComponent<engine::Image>();
        hud->wavesCountText = waves = &viewtest::AddLabel(hudObject, "Waves");
        fader = &hudObject.CreateChild("Fader").AddComponent<engine::Image>();
        fader->fillAmount = kFaderFill;
        hud->damageFader = fader;
        hud->pauseButton = pauseButton = &viewtest::AddButton(hudObject, "Pause");
        // Made at the root of the scene and not under the canvas, so its world height can be
        // compared directly with kPopupY, 0 and -kPopupY.
        engine::SceneObject& popupObject = scene.CreateObject("Popup");
        popupObject.transform().SetPosition({0.0f, kPopupY, 0.0f});
        popup = &popupObject.transform();
        hud->popupParent = popup;
        hud->popupText = popupText = &viewtest::AddLabel(popupObject, "PopupText");

        engine::SceneObject& chestObject = canvas.CreateChild("Chest");
        chestObject.AddComponent<engine::RectTransform>();
        chest = &chestObject.AddComponent<SilverChestAnimation>();
        chest->chestImage = chestImage =
            &chestObject.CreateChild("ChestImage").AddComponent<engine::Image>();
        chest->openChestSprite = &openSprite;
        chest->closeChestSprite = &closedSprite;
        // The pop belongs to the fixture and not to the scene; the chest just points to it.
        chest->animationBase = &chestPop;
        hud->silverChestAnimation = chest;

        UIView& combatPanel = viewtest::AddPanel(canvas, "Combat");
        combat = &combatPanel.sceneObject().AddComponent<CombatView>();
        engine::SceneObject& panel = combatPanel.sceneObject();
        combat->view = &combatPanel;
        combat->healthText = healthText = &viewtest::AddLabel(panel, "Health");
        armorPanel = &panel.CreateChild("ArmorPanel");
        combat->armorPanel = armorPanel;
        combat->armorText = armorText = &viewtest::AddLabel(*armorPanel, "Armor");
        combat->healthFillImage = healthFill =
            &panel.CreateChild("HealthFill").AddComponent<engine::Image>();
        combat->armorFillImage = armorFill =
            &panel.CreateChild("ArmorFill").AddComponent<engine::Image>();
        // Ties the panel to the board: it hides while the board is open, which is why a test must
        // start a fight before it can use the speed button.
        combat->hideOnWaveComplete = true;
        skillFill = &panel.CreateChild("SkillFill").AddComponent<engine::Image>();
        // Not 0 on purpose: the skill test expects an empty bar after the start, so the view has
        // to reset this value itself.
        skillFill->fillAmount = 0.7f;
        combat->skillFillImage = skillFill;
        combat->skillPointText = skillPoint = &viewtest::AddLabel(panel, "SkillPoint");
        skillPanel = &panel.CreateChild("SkillPanel");
        combat->skillProgressPanel = skillPanel;
        speedButton = &viewtest::AddButton(panel, "Speed");
        auto& feedback = speedButton->sceneObject().AddComponent<ButtonFeedback>();
        feedback.button = speedButton;
        combat->speedUpButton = &feedback;
        combat->speedUpText = speedText = &viewtest::AddLabel(panel, "SpeedText");

        UIView& bossPanel = viewtest::AddPanel(canvas, "Boss");
        // Starts hidden, so a banner seen after a boss signal was brought up by that signal.
        bossPanel.hideAtStart = true;
        boss = &bossPanel.sceneObject().AddComponent<BossView>();
        boss->view = &bossPanel;

        engine::SceneObject& flyer = canvas.CreateChild("CoinFlight");
        flyer.AddComponent<engine::RectTransform>();
        coinFlight = &flyer.AddComponent<CoinCollectionUIAnimation>();
        coinFlight->animatedCoinPrefab = &kCoin;
        coinFlight->maxCoins = 3;
        // Equal bounds leave one possible duration, so coins that set off together also land
        // together.
        coinFlight->minAnimDuration = 0.5f;
        coinFlight->maxAnimDuration = 0.5f;
        coinFlight->easeType = engine::Ease::Linear;
        coinFlight->spread = 10.0f;
        engine::SceneObject& from = canvas.CreateChild("From");
        coinFlight->startPosition = &from.AddComponent<engine::RectTransform>();
        engine::SceneObject& to = canvas.CreateChild("To");
        auto& toRect = to.AddComponent<engine::RectTransform>();
        toRect.SetAnchoredPositionField({200.0f, 300.0f});
        coinFlight->destinationPosition = &toRect;
        coinTarget = &toRect;
    }

    // Reports a new total and not a gain: 30 followed by 15 shows 15.
    void Coins(int count) { SceneBus().Fire(InventorySignals::SilverCoinCountUpdated{count}); }

    // Steps frames, noting each new text of the wave counter and of the popup.
    void Watch(float seconds, std::vector<std::string>& seen) {
        // Rounds to the nearest number of frames, as a division that comes out just under a whole
        // number would otherwise lose a frame.
        const int steps = static_cast<int>(seconds / levelrun::kStep + 0.5f);
        for (int i = 0; i < steps; ++i) {
            app->Step(levelrun::kStep);
            // The last texts are kept in the fixture, so a later call does not note an unchanged
            // text again. If both texts change in one frame, the counter is noted first.
            if (waves->text != lastWaves) seen.push_back("count " + (lastWaves = waves->text));
            if (popupText->text != lastPopup)
                seen.push_back("popup " + (lastPopup = popupText->text));
        }
    }

    int ActiveCoins() const {
        int active = 0;
        // Coins in the pool stay children of the animation while switched off, so the active flag
        // is what tells a flying coin from a free one.
        engine::Transform& parent = coinFlight->transform();
        for (int i = 0; i < parent.childCount(); ++i)
            if (parent.GetChild(i)->sceneObject().active()) ++active;
        return active;
    }

    engine::Sprite openSprite;
    engine::Sprite closedSprite;
    ScaleInAnimation chestPop;
    InGameView* hud = nullptr;
    engine::TextLabel* coins = nullptr;
    engine::Transform* coinBadge = nullptr;
    engine::TextLabel* heart = nullptr;
    engine::Image* heartFill = nullptr;
    engine::TextLabel* waves = nullptr;
    engine::Image* fader = nullptr;
    engine::Button* pauseButton = nullptr;
    engine::Transform* popup = nullptr;
    engine::TextLabel* popupText = nullptr;
    SilverChestAnimation* chest = nullptr;
    engine::Image* chestImage = nullptr;
    CombatView* combat = nullptr;
    engine::TextLabel* healthText = nullptr;
    engine::SceneObject* armorPanel = nullptr;
    engine::TextLabel* armorText = nullptr;
    engine::Image* healthFill = nullptr;
    engine::Image* armorFill = nullptr;
    engine::Image* skillFill = nullptr;
    engine::TextLabel* skillPoint = nullptr;
    engine::SceneObject* skillPanel = nullptr;
    engine::Button* speedButton = nullptr;
    engine::TextLabel* speedText = nullptr;
    BossView* boss = nullptr;
    CoinCollectionUIAnimation* coinFlight = nullptr;
    engine::RectTransform* coinTarget = nullptr;
    std::string lastWaves;
    std::string lastPopup;
};

TEST_F(BattleHudTest, TheWaveCounterAndPopupsFollowTheLevelToItsLastWave) {
    StartBattle();
    std::vector<std::string> seen;
    Watch(0.25f, seen);
    for (int wave = 0; wave < 3; ++wave) {
        Fight();
        // The wave starts 1.5 s after the fight, ends a frame later; the board reopens 2 s on.
        Watch(4.5f, seen);
    }
    // The counter moves on as a wave ends, so "count WAVE 2/3" comes before the popup that still
    // names wave 1.
    EXPECT_EQ(seen, (std::vector<std::string>{"count WAVE 1/3", "popup WAVE 1 START!",
                                              "count WAVE 2/3", "popup WAVE 1 COMPLETE!",
                                              "popup WAVE 2 START!", "count WAVE 3/3",
                                              "popup WAVE 2 COMPLETE!", "popup WAVE 3 START!",
                                              // Past the last wave the counter stays on it.
                                              "popup WAVE 3 COMPLETE!"}));
    EXPECT_TRUE(level->IsCompleted());
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

TEST_F(BattleHudTest, AForcedClearNamesTheWaveItCleared) {
    StartBattle();
    std::vector<std::string> seen;
    Fight();
    Watch(4.5f, seen);
    // The spawner does not move on after a forced clear: the popup follows the report.
    spawner->ForceClearWave();
    Watch(1.0f, seen);
    // The counter already read 2/3 when the clear was forced, so the clear adds a popup and no new
    // count.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"count WAVE 1/3", "popup WAVE 1 START!", "count WAVE 2/3",
                                        "popup WAVE 1 COMPLETE!", "popup WAVE 2 COMPLETE!"}));
    EXPECT_EQ(waves->text, "WAVE 2/3");
}

TEST_F(BattleHudTest, TheWavePopupSlidesInStaysAndLeavesOnUnscaledTime) {
    StartBattle();
    Run(0.5f);
    engine::Time::SetTimeScale(0.0f);
    // With time stopped the text still appears within 0.5 s, so that wait runs on unscaled time,
    // while the slide gets no time to move and the popup stays at 300.
    hud->ShowWavePopup();
    Run(0.5f);
    EXPECT_EQ(popupText->text, "WAVE 1 START!");
    EXPECT_EQ(popup->position().y, kPopupY);
    // The moves themselves run on scaled time.
    Run(0.5f);
    EXPECT_EQ(popup->position().y, kPopupY);
    engine::Time::SetTimeScale(1.0f);
    Run(0.25f);
    EXPECT_EQ(popup->position().y, 0.0f);
    // The popup is still in place 1.75 s after time restarts, and has left by 2.25 s.
    Run(1.5f);
    EXPECT_EQ(popup->position().y, 0.0f);
    Run(0.5f);
    EXPECT_EQ(popup->position().y, -kPopupY);
}

TEST_F(BattleHudTest, TheCoinCounterPulsesOnlyWhenTheCountChanges) {
    StartBattle();
    Run(0.5f);
    // The first count of 30 pulses green, and the fall to 15 further down pulses red.
    Coins(30);
    EXPECT_EQ(coins->text, "30");
    EXPECT_EQ(hud->PreviousSilverCoins(), 30);
    EXPECT_TRUE(engine::Tween::HasAnyOn(coins));
    EXPECT_TRUE(engine::Tween::HasAnyOn(coinBadge));
    // The first frame already shows the full colour and 1.5 times the size: the pulse jumps to its
    // peak and then returns, the colour within 0.5 s and the whole pulse within 1 s.
    app->Step(levelrun::kStep);
    EXPECT_EQ(coins->color.r, 0.0f);
    EXPECT_EQ(coins->color.g, 1.0f);
    EXPECT_EQ(coinBadge->localScale().x, 1.5f);
    Run(0.5f);
    EXPECT_EQ(coins->color.r, 1.0f);
    EXPECT_EQ(coins->color.b, 1.0f);
    Run(0.5f);
    EXPECT_FALSE(engine::Tween::HasAnyOn(coins));
    EXPECT_EQ(coinBadge->localScale().x, 1.0f);

    // The same total again must not start a tween, or each repeated report would make the counter
    // pulse.
    Coins(30);
    EXPECT_FALSE(engine::Tween::HasAnyOn(coins));
    EXPECT_FALSE(engine::Tween::HasAnyOn(coinBadge));

    Coins(15);
    app->Step(levelrun::kStep);
    EXPECT_EQ(coins->text, "15");
    EXPECT_EQ(coins->color.r, 1.0f);
    EXPECT_EQ(coins->color.g, 0.0f);

    // The counter follows the board's account only; the wallet's silver stays 0 in a battle.
    wallet->GainResource(silver, 0.0f);
    // Raised by hand: a label that listened to the wallet would now show 0 in place of 15.
    wallet->ResourceUpdateEvent();
    EXPECT_EQ(coins->text, "15");
}

TEST_F(BattleHudTest, TheReloadButtonLoadsTheBattleAgain) {
    StartBattle();
    Run(0.25f);
    const int battleIndex = app->scenes().activeScene()->registryIndex();
    hud->ReloadButton();
    Run(0.5f);
    EXPECT_EQ(app->scenes().activeScene()->registryIndex(), battleIndex);
    // The scene index would be the same without a reload too; the second "level started" is what
    // proves that the battle was loaded again.
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "level started"), 2);
}

TEST_F(BattleHudTest, HealthAndArmourShowRoundedUpWithTheArmourPanelOnlyWhileThereIsArmour) {
    StartBattle();
    Run(0.75f);
    EXPECT_EQ(heart->text, "100");
    EXPECT_EQ(healthText->text, "100");
    EXPECT_FALSE(armorPanel->active());

    // The texts round up and the bars do not: 57.25 reads 58, while both bars fill to 57.25 / 100
    // = 0.5725.
    base->SetCurrentBaseHealth(57.25f);
    EXPECT_EQ(heart->text, "58");
    EXPECT_EQ(healthText->text, "58");
    EXPECT_EQ(heartFill->fillAmount, 0.5725f);
    EXPECT_EQ(healthFill->fillAmount, 0.5725f);

    // Rounding up keeps a last bit of armour from reading 0: 0.2 shows as 1, with the bar at 0.2 /
    // 100 = 0.002.
    base->SetCurrentArmorHealth(0.2f);
    EXPECT_TRUE(armorPanel->active());
    EXPECT_EQ(armorText->text, "1");
    EXPECT_EQ(armorFill->fillAmount, 0.2f / 100.0f);
    base->SetCurrentArmorHealth(0.0f);
    EXPECT_FALSE(armorPanel->active());
    EXPECT_EQ(armorFill->fillAmount, 0.0f);
}

TEST_F(BattleHudTest, TheDamageFlashGoesThereAndBackThenTurnsTheFaderOff) {
    StartBattle();
    Run(0.5f);
    // Each way of the flash takes 0.125 s, and frames of 0.0625 s sample it at its middle and its
    // end. Both numbers are exact in binary, so rounding cannot push an end into the next frame.
    hud->flashTime = 0.125f;
    SceneBus().Fire(CombatSignals::PlayerDamaged{});
    EXPECT_TRUE(fader->enabled());
    EXPECT_EQ(fader->fillAmount, 0.0f);
    std::vector<float> fills;
    for (int i = 0; i < 4; ++i) {
        app->Step(0.0625f);
        fills.push_back(fader->fillAmount);
    }
    // OutQuad has covered 0.75 of the way at half time, so this is 0.8 x 0.75 = 0.6.
    const float half = kFaderFill * engine::Evaluate(engine::Ease::OutQuad, 0.5f);
    ASSERT_EQ(fills.size(), 4u);
    EXPECT_FLOAT_EQ(fills[0], half);
    EXPECT_FLOAT_EQ(fills[1], kFaderFill);
    // The way back is the same curve in reverse. A fresh OutQuad from 0.8 down to 0 would be at
    // 0.2 here.
    EXPECT_FLOAT_EQ(fills[2], half);
    EXPECT_EQ(fills[3], 0.0f);
    EXPECT_FALSE(fader->enabled());
    EXPECT_FALSE(hud->IsFlashing());

    hud->flashEnabled = false;
    // Switched on by hand, so that finding it off after the signal shows that the signal turned it
    // off.
    fader->SetEnabled(true);
    SceneBus().Fire(CombatSignals::PlayerDamaged{});
    EXPECT_FALSE(fader->enabled());
    Run(0.5f);
    EXPECT_FALSE(fader->enabled());
}

TEST_F(BattleHudTest, HitsAndKillsCostNoAllocationOnceWarm) {
    // Without a way to count, a result of 0 would mean nothing, so the test is skipped and does
    // not pass.
    if (!test_support::AllocationCounter::kCanCount) GTEST_SKIP() << "needs the address sanitizer";
    StartBattle();
    Run(1.0f);
    float health = 100.0f;
    // Keeps the widgets changing while allocations are counted: health falls by 0.75 a frame,
    // armour goes round 1, 2, 3 and skill progress runs from 0 to 0.9. Float holds multiples of
    // 0.75 in this range exactly, so the final health has no rounding error.
    auto hitFrame = [&](int i) {
        SceneBus().Fire(CombatSignals::PlayerDamaged{});
        base->SetCurrentBaseHealth(health -= 0.75f);
        base->SetCurrentArmorHealth(static_cast<float>(1 + i % 3));
        level->OnSkillProgressed.Raise(static_cast<float>(i % 10) / 10.0f);
        app->Step(1.0f / 120.0f);
    };
    // Warm-up: buffers and pools may still grow in these 30 frames, which run before the counter
    // exists.
    for (int i = 0; i < 30; ++i) hitFrame(i);
    test_support::AllocationCounter counter;
    for (int i = 0; i < 60; ++i) hitFrame(i);
    // The count stops before the text below is compared, so that comparison does not add to it.
    EXPECT_EQ(counter.Stop(), 0);
    // 90 frames at 0.75 take 67.5 from 100, and the remaining 32.5 rounds up to 33.
    EXPECT_EQ(heart->text, "33");
}

TEST_F(BattleHudTest, TheSkillBarNumberAndPanelFollowTheLevel) {
    StartBattle();
    Run(0.25f);
    EXPECT_EQ(skillPoint->text, "1");
    EXPECT_EQ(skillFill->fillAmount, 0.0f);
    level->OnSkillProgressed.Raise(0.5f);
    // The bar takes 0.2 s to reach a new value, so this is its middle: 0.5 x 0.75 = 0.375.
    app->Step(0.1f);
    EXPECT_FLOAT_EQ(skillFill->fillAmount, 0.5f * engine::Evaluate(engine::Ease::OutQuad, 0.5f));
    app->Step(0.1f);
    EXPECT_EQ(skillFill->fillAmount, 0.5f);
    // The number shown is one more than the signal's first value, so 2 reads as 3.
    SceneBus().Fire(CombatSignals::SkillPointReached{2, 6});
    EXPECT_EQ(skillPoint->text, "3");
    level->OnSkillProgressVisibility.Raise(false);
    EXPECT_FALSE(skillPanel->active());
    level->OnSkillProgressVisibility.Raise(true);
    EXPECT_TRUE(skillPanel->active());
}

TEST_F(BattleHudTest, ThePanelHidesWhileTheBoardIsOpenWhenAskedTo) {
    StartBattle();
    Run(0.5f);
    // The level opened the board as it started.
    EXPECT_TRUE(combat->view->IsHidden());
    Fight();
    Run(0.5f);
    EXPECT_FALSE(combat->view->IsHidden());
    // By now the wave has ended and the board is open again, so the panel has to be hidden once
    // more.
    Run(4.0f);
    EXPECT_TRUE(combat->view->IsHidden());
}

TEST_F(BattleHudTest, TheSpeedToggleFlipsTheSpeedAndNamesTheNextOne) {
    StartBattle();
    // The panel, and its button, are there while a wave is fought.
    Fight();
    Run(0.25f);
    // The label tells what the next click will do, so it reads x2 at normal speed and x1 at double
    // speed.
    EXPECT_EQ(speedText->text, "x2");
    ASSERT_TRUE(speedButton->Click());
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
    EXPECT_EQ(speedText->text, "x1");
    // Pausing and playing keeps the chosen speed.
    timeManager->PauseGame();
    timeManager->PlayGame();
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
    ASSERT_TRUE(speedButton->Click());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(speedText->text, "x2");
    EXPECT_FALSE(combat->SpedUp());
}

TEST_F(BattleHudTest, LeavingTheBattleSpedUpPlaysTheNextSceneAtNormalSpeed) {
    StartBattle();
    Fight();
    Run(0.25f);
    ASSERT_TRUE(speedButton->Click());
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
    Load("MenuOnly");
    Run(0.25f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Playing after a pause restores the chosen speed, so this pair shows that the choice was
    // reset as well as the current scale.
    timeManager->PauseGame();
    timeManager->PlayGame();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(BattleHudTest, ThePauseButtonStopsTimeAndOpensThePauseMenu) {
    StartBattle();
    Run(0.25f);
    int opened = 0;
    // Counting, in place of a flag, also catches one click that opens the menu twice.
    SceneBus().Subscribe<CombatSignals::PauseMenuOpened>([&] { ++opened; });
    ASSERT_TRUE(pauseButton->Click());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Playing resumes at the chosen speed, as the flag was cleared.
    timeManager->PlayGame();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(BattleHudTest, TheBossBannerShowsForTwoSecondsOfUnscaledTime) {
    StartBattle();
    Run(0.25f);
    engine::Time::SetTimeScale(0.0f);
    SceneBus().Fire(CombatSignals::BossComing{});
    EXPECT_FALSE(boss->view->IsHidden());
    Run(1.0f);
    // A second boss keeps the banner up for its own two seconds.
    SceneBus().Fire(CombatSignals::BossComing{});
    // This is 2.75 s after the first signal and 1.75 s after the second, so the end of the first
    // banner's time has passed without hiding the second.
    Run(1.75f);
    EXPECT_FALSE(boss->view->IsHidden());
    Run(0.25f);
    EXPECT_TRUE(boss->view->IsHidden());
}

TEST_F(BattleHudTest, TheChestDropsOpensFadesAndGoesOff) {
    StartBattle();
    Run(0.25f);
    EXPECT_FALSE(chestImage->enabled());
    const engine::Vector3 home = chest->DefaultPosition();
    // From this call the closed chest drops 50 units in 0.25 s, pops until 0.75 s, then shows the
    // open sprite, and is faded out and switched off at 2 s.
    chest->OpenChest();
    EXPECT_TRUE(chestImage->enabled());
    EXPECT_EQ(chestImage->sprite, &closedSprite);
    EXPECT_EQ(chestImage->transform().position().y, home.y + 50.0f);
    Run(0.25f);
    EXPECT_EQ(chestImage->transform().position().y, home.y);
    EXPECT_EQ(chestImage->color.a, 1.0f);
    // The pop plays on the chest's own transform, 0.25 s each way.
    Run(0.25f);
    EXPECT_EQ(chest->transform().localScale().x, 0.85f);
    // The sprite changes when the pop is over and not at its middle, so the chest is still closed
    // here.
    EXPECT_EQ(chestImage->sprite, &closedSprite);
    Run(0.25f);
    EXPECT_EQ(chestImage->sprite, &openSprite);
    Run(1.0f);
    EXPECT_TRUE(chestImage->enabled());
    Run(0.25f);
    EXPECT_EQ(chestImage->color.a, 0.0f);
    EXPECT_FALSE(chestImage->enabled());
}

TEST_F(BattleHudTest, ANewChestIsNotHiddenByTheRunBeforeIt) {
    StartBattle();
    Run(0.25f);
    chest->OpenChest();
    Run(1.75f);
    ASSERT_EQ(chestImage->sprite, &openSprite);
    // The first run would switch the image off 0.25 s from now. The checks come 0.5 s from now,
    // past that moment, so a first run left going would show up as a hidden image.
    chest->OpenChest();
    Run(0.5f);
    EXPECT_TRUE(chestImage->enabled());
    EXPECT_EQ(chestImage->sprite, &closedSprite);
    EXPECT_EQ(chestImage->color.a, 1.0f);
}

TEST_F(BattleHudTest, EveryWaveEndOpensTheChest) {
    StartBattle();
    Fight();
    // The wave starts 1.5 s after the fight and ends a frame later, so the chest is less than 0.5
    // s into its run here and still closed.
    Run(2.0f);
    EXPECT_TRUE(chestImage->enabled());
    EXPECT_EQ(chestImage->sprite, &closedSprite);
}

TEST_F(BattleHudTest, CoinsFlyOnlyFromThePoolAndReturnToIt) {
    StartBattle();
    Run(0.25f);
    EXPECT_EQ(coinFlight->FreeCoins(), 3);
    EXPECT_EQ(ActiveCoins(), 0);
    SceneBus().Fire(CombatSignals::StartCoinAnimation{});
    EXPECT_EQ(ActiveCoins(), 3);
    EXPECT_EQ(coinFlight->FreeCoins(), 0);
    // The pool is empty, so this request is dropped: no coin is made for it, and the total after
    // the landing is 3 and not 5.
    coinFlight->Animate(2);
    EXPECT_EQ(ActiveCoins(), 3);
    Run(0.5f);
    EXPECT_EQ(coinFlight->Coins(), 3);
    EXPECT_EQ(coinFlight->FreeCoins(), 3);
    EXPECT_EQ(ActiveCoins(), 0);
    // Landed coins are kept as inactive children for the next flight; none is destroyed and none
    // is added.
    EXPECT_EQ(coinFlight->transform().childCount(), 3);

    coinFlight->Animate(2);
    app->Step(levelrun::kStep);
    EXPECT_EQ(ActiveCoins(), 2);
    Run(0.25f);
    const engine::Vector3 target = coinTarget->transform().position();
    // The total runs on from 3 and does not start afresh for each flight.
    EXPECT_EQ(coinFlight->Coins(), 5);
    EXPECT_NEAR(coinFlight->transform().GetChild(0)->position().x, target.x, 1e-3f);
    EXPECT_NEAR(coinFlight->transform().GetChild(0)->position().y, target.y, 1e-3f);
}

TEST_F(BattleHudTest, ACoinThatCannotStartStaysInThePool) {
    StartBattle();
    Run(0.25f);
    // Edge-on to the screen, the rectangle has no point under the start.
    coinFlight->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    // A coin taken from the pool without a start point would be lost to it. The second call asks
    // for all three again, so it would come up short.
    coinFlight->Animate(3);
    EXPECT_EQ(ActiveCoins(), 0);
    EXPECT_EQ(coinFlight->FreeCoins(), 3);
    coinFlight->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    coinFlight->Animate(3);
    EXPECT_EQ(ActiveCoins(), 3);
}

TEST_F(BattleHudTest, DisabledViewsLetGoOfEverything) {
    StartBattle();
    Fight();
    Run(0.25f);
    const std::string shownCoins = coins->text;
    // Two ways of switching off are covered: the HUD's whole object goes inactive, while the other
    // views lose just their component and their objects stay as they are.
    hud->sceneObject().SetActive(false);
    combat->SetEnabled(false);
    boss->SetEnabled(false);
    coinFlight->SetEnabled(false);
    Coins(77);
    base->SetCurrentBaseHealth(10.0f);
    SceneBus().Fire(CombatSignals::SkillPointReached{4, 6});
    SceneBus().Fire(CombatSignals::BossComing{});
    SceneBus().Fire(CombatSignals::StartCoinAnimation{});
    // The button itself is still on, so it accepts the click, but with CombatView disabled neither
    // the speed nor the label changes.
    ASSERT_TRUE(speedButton->Click());
    EXPECT_EQ(coins->text, shownCoins);
    EXPECT_EQ(heart->text, "100");
    EXPECT_EQ(healthText->text, "100");
    EXPECT_EQ(skillPoint->text, "1");
    EXPECT_TRUE(boss->view->IsHidden());
    EXPECT_EQ(ActiveCoins(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(speedText->text, "x2");

    hud->sceneObject().SetActive(true);
    combat->SetEnabled(true);
    Coins(78);
    base->SetCurrentBaseHealth(9.0f);
    // One click gives double speed. A handler that was added twice on enabling would flip the
    // speed twice and leave it at 1.
    ASSERT_TRUE(speedButton->Click());
    EXPECT_EQ(coins->text, "78");
    EXPECT_EQ(heart->text, "9");
    EXPECT_EQ(healthText->text, "9");
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
}

}  // namespace
