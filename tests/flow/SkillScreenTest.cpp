/*
 * Plays the skill choice screen inside a loaded battle scene and checks cards, time scale, signals
 * and log lines at chosen moments. The path is to set up skill assets, load the scene, then fire a
 * skill point or pick cards directly, and move the application on by small frames. Cards are told
 * apart by address, so the tests can follow one card from the pool into a deal and back. What the
 * screen announces goes into one list, where a single comparison covers both which notices came
 * and their order. The colour test needs no scene of its own, just an application and one label.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "flow/DynamicColorChanger.hpp"
#include "flow/SkillCardRefinerByItem.hpp"
#include "flow/SkillQuality.hpp"
#include "flow/TraitItemCardView.hpp"
#include "flow/TraitItems.hpp"
#include "tests/flow/SkillTestScene.hpp"
#include "tests/framework/WidgetTestSupport.hpp"

namespace {

using skill_test::Cards;
using skill_test::Describe;
using skill_test::FlagPrecondition;
using skill_test::kStep;
using skill_test::SkillSceneFixture;

// Compared with the whole log line, so a change to the wording where it is logged breaks the
// take-all test.
constexpr const char* kRefused =
    "Cannot select card. Preconditions not met, card is locked, or card is maxed out.";

// The bar test hands out this template's address, so it lives at namespace scope and outlasts any
// scene built from it.
const engine::ObjectTemplate kTraitIcon{
    "TraitIcon", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>().SetSizeDelta({40, 40});
        ButtonFeedback& feedback = widget_test::MakeFeedbackButton(root);
        auto& view = root.AddComponent<TraitItemCardView>();
        view.buttonFeedback = feedback;
        view.icon = root.CreateChild("Icon").AddComponent<engine::Image>();
    }};

// Adds a standard set of cards and one running record of the screen's notices to the shared scene
// fixture.
class SkillScreenTest : public SkillSceneFixture {
protected:
    // Four common skills, the second and fourth stackable.
    void LoadFourCards(std::function<void(engine::Scene&)> more = {}) {
        // Describe writes names, texts and stack limits and nothing else, so an icon or quality
        // given to the skill before this call stays.
        Describe(stacking, "Stacking", true, 5);
        Load([this, more](engine::Scene& scene) {
            // Tests index by this order: 0 fire, 1 stacking, 2 ice, 3 common. Cards that `more`
            // pushes follow from 4 on, and `more` can already use the first four.
            cards = {&AddCard(fire), &AddCard(stacking), &AddCard(ice), &AddCard(common)};
            if (more) more(scene);
        });
        // The bus belongs to the loaded scene, so subscribing has to wait until Load has returned.
        bus().Subscribe<SkillSignals::SkillSelectionStarted>(
            [this] { signals.push_back("started"); });
        bus().Subscribe<SkillSignals::SkillSelectionCompleted>(
            [this] { signals.push_back("completed"); });
        // This notice comes from the screen itself and the other two from the bus; sharing one
        // list is what shows their order relative to each other.
        visual->OnShowed.Add([this] { signals.push_back("showed"); });
    }
    // Counts single frames of 0.025 s, so four steps are 0.1 s. Used where a check has to fall
    // between two close moments.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) app->Step(kStep);
    }
    // Goes through the card's button instead of calling Select, so a tap the screen does not
    // accept comes back as false and never reaches the pool.
    bool Tap(const SkillCard* card) { return card->SkillCardVisual()->selectButton->Click(); }
    float Height(const SkillCard* card) const { return card->transform().position().y; }

    std::vector<SkillCard*> cards;
    std::vector<std::string> signals;
};

// Follows one deal frame by frame. With 0.025 s frames the checks fall at 0.025, 0.075, 0.125,
// 0.375, 0.425 and 0.725 s after the skill point.
TEST_F(SkillScreenTest, ASkillPointStopsTimeAndDropsThreeCardsIntoTheirSlotsOneAfterAnother) {
    LoadFourCards();
    ReachSkillPoint();
    // No frame has run since the skill point: stopping time, opening the screen and dealing all
    // happen inside the call that fires the signal.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(signals, std::vector<std::string>{"started"});
    EXPECT_TRUE(visual->IsOpen());
    EXPECT_FALSE(view->IsHidden());
    EXPECT_TRUE(visual->confetti->isPlaying());
    const Cards dealt = Dealt();
    ASSERT_EQ(dealt.size(), 3u);
    for (std::size_t i = 0; i < dealt.size(); ++i) {
        EXPECT_TRUE(dealt[i]->sceneObject().active());
        EXPECT_EQ(dealt[i]->transform().parent(), &*layout->cardTransformRoot);
        // Slot i stands at x = 100 * i and the drop starts 2000 above it, so the third card starts
        // at (200, 2000, 0). Resting cards hang under a root at y = -500, so this height comes
        // from the deal.
        EXPECT_EQ(dealt[i]->transform().position(),
                  engine::Vector3(100.0f * static_cast<float>(i), 2000.0f, 0.0f));
    }
    // Together with the next check this proves three different cards: the count rules out a repeat
    // of the first, and the comparison covers the remaining pair.
    EXPECT_EQ(std::count(dealt.begin(), dealt.end(), dealt[0]), 1);
    EXPECT_NE(dealt[1], dealt[2]);

    // The drops start 0, 0.05 and 0.1 s after the deal, on unscaled time.
    Steps(1);
    // At 0.025 s the first card alone has begun to fall.
    EXPECT_LT(Height(dealt[0]), 2000.0f);
    EXPECT_EQ(Height(dealt[1]), 2000.0f);
    EXPECT_EQ(Height(dealt[2]), 2000.0f);
    Steps(2);
    // At 0.075 s the second card is 0.025 s into its drop, while the third still has 0.025 s to
    // wait.
    EXPECT_LT(Height(dealt[1]), 2000.0f);
    EXPECT_EQ(Height(dealt[2]), 2000.0f);
    Steps(2);
    EXPECT_LT(Height(dealt[2]), 2000.0f);

    // All have landed 0.4 s after the deal: the title pops in.
    Steps(10);
    // At 0.375 s the last card is still falling: it started at 0.1 s and needs 0.3 s.
    EXPECT_EQ(signals, std::vector<std::string>{"started"});
    Steps(2);
    // At 0.425 s the last card is down. The title is caught while still growing, which shows that
    // it starts small and does not simply appear.
    EXPECT_EQ(signals, (std::vector<std::string>{"started", "showed"}));
    EXPECT_LT(title->localScale().x, 1.0f);
    Steps(12);
    EXPECT_EQ(title->localScale(), engine::Vector3::one());
    for (std::size_t i = 0; i < dealt.size(); ++i) {
        EXPECT_EQ(dealt[i]->transform().position(),
                  engine::Vector3(100.0f * static_cast<float>(i), 0.0f, 0.0f));
        // No card has been picked yet, so each face shows the text for unlocking, not the one for
        // a further stack.
        EXPECT_EQ(dealt[i]->SkillCardVisual()->titleText->text, dealt[i]->skillData->title);
        EXPECT_EQ(dealt[i]->SkillCardVisual()->descriptionText->text,
                  dealt[i]->skillData->unlockDescription);
    }
    // The screen never lets time run on its own before a pick.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Problems().empty());
}

// The pick comes at 0.6 s, after the cards have landed. From there the screen must still be up
// 0.25 s later and gone after 0.55 s, on either side of the half second.
TEST_F(SkillScreenTest, APickClosesTheScreenHalfASecondLaterAndASecondTapMeanwhileDoesNothing) {
    LoadFourCards();
    ReachSkillPoint();
    app->Advance(0.6f);
    const Cards dealt = Dealt();
    ASSERT_EQ(dealt.size(), 3u);

    EXPECT_TRUE(Tap(dealt[1]));
    EXPECT_EQ(List(pool->SelectedCards()), Cards{dealt[1]});
    EXPECT_EQ(dealt[1]->CurrentStackLevel(), 1);
    // A picked card becomes the last child of its parent: index 2 among three, although it was
    // dealt second.
    EXPECT_EQ(dealt[1]->transform().GetSiblingIndex(), 2);
    // Closing: further taps are refused by the screen, not the pool.
    app->Advance(0.25f);
    EXPECT_FALSE(Tap(dealt[0]));
    EXPECT_FALSE(Tap(dealt[1]));
    EXPECT_EQ(List(pool->SelectedCards()), Cards{dealt[1]});
    EXPECT_EQ(dealt[0]->CurrentStackLevel(), 0);
    EXPECT_FALSE(view->IsHidden());
    // Time still stands while the close is pending, so the delay has to run on unscaled time or it
    // would never end.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    app->Advance(0.3f);
    EXPECT_EQ(signals, (std::vector<std::string>{"started", "showed", "completed"}));
    EXPECT_TRUE(view->IsHidden());
    EXPECT_FALSE(visual->IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(visual->confetti->isPlaying());
    // Stopping alone would leave particles in the air; the count shows that they were cleared as
    // well.
    EXPECT_EQ(visual->confetti->particleCount(), 0);
    // The cards stay dealt in the hidden screen until the next deal.
    EXPECT_EQ(Dealt(), dealt);
    EXPECT_TRUE(Problems().empty());
}

// Three points arrive before any pick. The first opens the screen, and the other two wait until
// the deal before them has closed.
TEST_F(SkillScreenTest, PointsReachedWhileTheScreenIsOpenAreDealtOneAfterAnother) {
    // Every card can be picked again, so each deal holds three.
    for (SkillData* skill : {&fire, &ice, &common}) skill->isStackable = true;
    // Only stacking is described anew in here, so the flags set above survive. The default limit
    // of 5 leaves room for three picks of the same card.
    LoadFourCards();
    ReachSkillPoint(1);
    ReachSkillPoint(2);
    ReachSkillPoint(3);
    EXPECT_EQ(signals, std::vector<std::string>{"started"});
    EXPECT_EQ(visual->PendingDeals(), 2);

    std::vector<const SkillCard*> picked;
    for (int deal = 1; deal <= 3; ++deal) {
        // Enough for three cards to land, which takes 0.4 s, so each deal has been shown before
        // its tap.
        app->Advance(0.6f);
        const Cards dealt = Dealt();
        ASSERT_EQ(dealt.size(), 3u) << deal;
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << deal;
        EXPECT_TRUE(Tap(dealt[0])) << deal;
        picked.push_back(dealt[0]);
        app->Advance(0.55f);
        // The 0.55 s above passes the half-second close, so the next waiting deal is already out:
        // 1 is left after the first deal, then 0, and still 0 after the last.
        EXPECT_EQ(visual->PendingDeals(), std::max(0, 2 - deal)) << deal;
        // Cards of a deal that are not dealt again rest at the pool's root; the last deal's
        // cards stay in the hidden screen.
        const Cards next = deal < 3 ? Dealt() : Cards{};
        for (const SkillCard* card : dealt) {
            const bool again = std::find(next.begin(), next.end(), card) != next.end();
            EXPECT_EQ(card->transform().parent() == cardsRoot, deal < 3 && !again) << deal;
        }
    }
    // Each deal sends its full set of notices, and one deal is completed before the next one
    // starts.
    EXPECT_EQ(signals,
              (std::vector<std::string>{"started", "showed", "completed", "started", "showed",
                                        "completed", "started", "showed", "completed"}));
    EXPECT_EQ(List(pool->SelectedCards()), picked);
    EXPECT_FALSE(visual->IsOpen());
    EXPECT_TRUE(view->IsHidden());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Problems().empty());
}

TEST_F(SkillScreenTest, WithNoCardLeftToDealASkillPointPassesWithoutStoppingTime) {
    Load([this](engine::Scene&) { cards = {&AddCard(fire)}; });
    // Fire does not stack, so this one pick uses up the only card in the pool.
    cards[0]->Select();
    bus().Subscribe<SkillSignals::SkillSelectionStarted>([this] { signals.push_back("started"); });
    ReachSkillPoint();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(signals.empty());
    EXPECT_FALSE(visual->IsOpen());
    EXPECT_TRUE(view->IsHidden());
    // Passing a point is logged as information, and it must be the only line at that level.
    EXPECT_EQ(log.Lines(engine::LogLevel::Info),
              std::vector<std::string>{"No skill card can be dealt; the skill point passes."});
}

// Taking all tries the cards one by one, so an earlier pick can close the way for a later one.
// Common shuts the gate on stacking, and the pool then refuses the third card.
TEST_F(SkillScreenTest, TakeAllPicksEachDealtCardInOrderUnderThePoolsTest) {
    bool commonPicked = false;
    LoadFourCards([&](engine::Scene&) {
        // Stacking cannot follow common.
        auto& gate = cards[1]->sceneObject().AddComponent<FlagPrecondition>();
        gate.shut = &commonPicked;
        cards[1]->preconditions = {gate};
    });
    // Raised while common is being picked, so the gate is already shut when stacking is tried.
    common.OnSelected.Add([&](SkillCard*) { commonPicked = true; });
    ReachSkillPoint();
    app->Advance(0.6f);
    const Cards dealt = Dealt();
    // The order comes from the fixture's random seed. The assertion ends the test if the draw
    // changes, because what follows needs common to come before stacking.
    ASSERT_EQ(dealt, (Cards{cards[2], cards[3], cards[1]}));  // ice, common, stacking

    visual->SelectAll();
    EXPECT_EQ(List(pool->SelectedCards()), (Cards{cards[2], cards[3]}));
    EXPECT_EQ(Problems(), std::vector<std::string>{kRefused});
    app->Advance(0.3f);
    EXPECT_EQ(cards[2]->transform().localScale(), engine::Vector3(1.1f, 1.1f, 1.1f));
    // The refused card has grown just like a picked one, so the scaling does not wait for the
    // pool's answer.
    EXPECT_EQ(cards[1]->transform().localScale(), engine::Vector3(1.1f, 1.1f, 1.1f));
    EXPECT_EQ(signals, (std::vector<std::string>{"started", "showed"}));
    // Each successful pick scheduled its own close.
    app->Advance(0.25f);
    // Two completions at 0.55 s match the two accepted picks; the refused card adds none.
    EXPECT_EQ(signals, (std::vector<std::string>{"started", "showed", "completed", "completed"}));
    EXPECT_TRUE(view->IsHidden());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The checks at 0.95 s and 1.05 s enclose the one-second delay, and nothing may have been picked
// by then.
TEST_F(SkillScreenTest, AutoPickClosesTheScreenASecondAfterTheDealWithoutPickingACard) {
    LoadFourCards();
    visual->autoPick = true;
    ReachSkillPoint();
    app->Advance(0.95f);
    EXPECT_FALSE(view->IsHidden());
    app->Advance(0.1f);
    EXPECT_EQ(signals, (std::vector<std::string>{"started", "showed", "completed"}));
    EXPECT_TRUE(view->IsHidden());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(pool->SelectedCards().empty());
    for (const SkillCard* card : cards) EXPECT_EQ(card->CurrentStackLevel(), 0);
}

TEST_F(SkillScreenTest, ADealThroughARefinerOffersItsCardsAndTakesThePreviousOnesBack) {
    // The extra cards land at index 4 for the bow and 5 for the sword.
    LoadFourCards([this](engine::Scene&) {
        cards.push_back(&AddCard(bowSkill));
        cards.push_back(&AddCard(swordSkill));
    });
    ReachSkillPoint();
    app->Advance(0.6f);
    const Cards before = Dealt();
    SkillCardRefinerByItem byBow;
    byBow.bagItemTypeData = &bow;
    visual->ShowCards(&byBow);
    // The deck's active items hold the sword and no bow, yet the refiner still offers the bow's
    // card.
    EXPECT_EQ(Dealt(), Cards{cards[4]});
    for (const SkillCard* card : before) {
        EXPECT_EQ(card->transform().parent(), cardsRoot);
        EXPECT_FALSE(card->sceneObject().active());
    }
    app->Advance(0.2f);
    // There is no completion between the two starts: replacing a deal does not count as finishing
    // it.
    EXPECT_EQ(signals, (std::vector<std::string>{"started", "showed", "started"}));
    // A single card lands in 0.3 s.
    app->Advance(0.15f);
    EXPECT_EQ(signals, (std::vector<std::string>{"started", "showed", "started", "showed"}));
    // Cards taken back no longer close the screen when picked elsewhere.
    const_cast<SkillCard*>(before[0])->Select();
    // Longer than the half-second close, so a card that was still tied to the screen would have
    // hidden it by now.
    app->Advance(0.6f);
    EXPECT_FALSE(view->IsHidden());
}

TEST_F(SkillScreenTest, TheFaceShowsTheQualityTheStackTextAndLitBlinkingAndDarkStars) {
    const engine::Sprite panel{"Panel"};
    const engine::Sprite frame{"Frame"};
    const engine::Sprite icon{"Icon"};
    SkillQuality rare{"Rare", &panel, &frame};
    stacking.skillQuality = &rare;
    stacking.icon = &icon;
    LoadFourCards();
    SkillCard& card = *cards[1];
    SkillCard& plain = *cards[0];
    // Two picks bring the card to level 2 of 5 while it is still inactive, so its face has to
    // catch up later.
    card.SelectCardForced();
    card.SelectCardForced();
    card.sceneObject().SetActive(true);
    plain.sceneObject().SetActive(true);
    app->Step(kStep);
    SkillCardVisual& face = *card.SkillCardVisual();
    ASSERT_EQ(face.StarVisuals().size(), 5u);
    // The star placed in the face serves as the sample and is hidden; the five shown are others.
    EXPECT_FALSE(face.starVisual->sceneObject().active());
    // A skill that does not stack hides the whole row, which is the parent of its sample star.
    EXPECT_FALSE(plain.SkillCardVisual()->starVisual->transform().parent()->sceneObject().active());
    // The level is already 2, but the text changes only with the refresh below.
    EXPECT_EQ(face.descriptionText->text, "Stacking unlock");

    card.Refresh();
    app->Advance(0.15f);
    EXPECT_EQ(face.icon->sprite, &icon);
    EXPECT_EQ(face.backgroundPanel->sprite, &panel);
    EXPECT_EQ(face.iconBackground->sprite, &frame);
    EXPECT_EQ(face.descriptionText->text, "Stacking stack");
    std::vector<bool> lit;
    std::vector<float> alpha;
    for (const auto& star : face.StarVisuals()) {
        lit.push_back(star->activeRenderer->enabled());
        alpha.push_back(star->activeRenderer->color.a);
    }
    // At level 2 the first two stars are earned, the third is the target of the next pick, and the
    // last two are dark.
    EXPECT_EQ(lit, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(alpha[0], 1.0f);
    EXPECT_EQ(alpha[1], 1.0f);
    EXPECT_GE(alpha[2], 0.5f);
    EXPECT_LT(alpha[2], 0.6f);
    // The target keeps blinking between half and full.
    app->Advance(1.0f);
    // The target is sampled at 0.15, 1.15 and 2.15 s after the refresh and reads low, high and low
    // again.
    EXPECT_GT(face.StarVisuals()[2]->activeRenderer->color.a, 0.9f);
    app->Advance(1.0f);
    EXPECT_LT(face.StarVisuals()[2]->activeRenderer->color.a, 0.6f);
    EXPECT_TRUE(engine::Tween::HasAnyOn(&*face.StarVisuals()[2]->activeRenderer));
    // Without the blink the target is simply lit.
    face.SetStackableStars(2, false);
    app->Advance(0.2f);
    // The blink has to be ended and not just covered up: a tween left on the renderer would go on
    // changing the alpha checked below.
    EXPECT_FALSE(engine::Tween::HasAnyOn(&*face.StarVisuals()[2]->activeRenderer));
    EXPECT_TRUE(face.StarVisuals()[2]->activeRenderer->enabled());
    EXPECT_EQ(face.StarVisuals()[2]->activeRenderer->color.a, 1.0f);
}

TEST_F(SkillScreenTest, TheChosenSkillBarShowsOneIconPerSkillWithItsStackTextOnATap) {
    widget_test::GlobalTooltips tooltips;
    // Must be set before the scene loads, because the bindings are installed during the load.
    extraBindings = [](engine::Context& c) { c.Bind<ToolTipsView>().FromHierarchy(); };
    TraitItems* bar = nullptr;
    const engine::Sprite stackIcon{"StackIcon"};
    stacking.icon = &stackIcon;
    LoadFourCards([&](engine::Scene& scene) {
        engine::SceneObject& ui = scene.CreateObject("UI");
        tooltips.Build(ui);
        bar = &ui.CreateChild("Bar").AddComponent<TraitItems>();
        bar->traitItemCardViewPrefab = &kTraitIcon;
    });
    cards[1]->Select();
    cards[0]->Select();
    cards[1]->Select();
    app->Step(kStep);
    // Three picks give two icons: the second stacking pick adds none, and the order is that of
    // each skill's first pick.
    EXPECT_EQ(List(bar->SelectedCards()), (Cards{cards[1], cards[0]}));
    ASSERT_EQ(bar->ListTraitItemCard().size(), 2u);
    TraitItemCardView& first = *bar->ListTraitItemCard()[0];
    EXPECT_EQ(first.SkillData(), &stacking);
    EXPECT_EQ(first.Icon()->sprite, &stackIcon);
    EXPECT_EQ(bar->transform().childCount(), 2);

    ASSERT_TRUE(first.buttonFeedback->button->Click());
    EXPECT_EQ(tooltips.text->titleText->text, "Stacking");
    // Stacking has been picked twice, so the tooltip carries the stack text.
    EXPECT_EQ(tooltips.text->descriptionText->text, "Stacking stack");
    // A button that is not clickable shows nothing.
    TraitItemCardView& second = *bar->ListTraitItemCard()[1];
    second.buttonFeedback->SetClickable(false);
    second.buttonFeedback->button->Click();
    // The second icon belongs to fire, so a click that got through would have replaced this title.
    EXPECT_EQ(tooltips.text->titleText->text, "Stacking");
}

TEST(DynamicColorChangerTest, EachDigitSignAndPercentGetsItsOwnGreenTag) {
    engine::CapturingLogSink log;
    engine::Application app;
    engine::SceneObject& object = app.scenes().persistentScene().CreateObject("Label");
    auto& label = object.AddComponent<engine::TextLabel>();
    auto& changer = object.AddComponent<DynamicColorChanger>();
    changer.ChangeTextColor(&label, "+15% dmg_x");
    const std::string tag = "<color=#00FF00FF>";
    // Neighbouring characters are not joined under one tag, so "15" becomes two. The underscore is
    // tagged too, while the space and the letters pass through unchanged.
    EXPECT_EQ(label.text, tag + "+</color>" + tag + "1</color>" + tag + "5</color>" + tag +
                              "%</color> dmg" + tag + "_</color>x");
    const std::string coloured = label.text;
    // Without a label the call changes nothing and logs an error that names the object holding the
    // changer.
    changer.ChangeTextColor(nullptr, "+1");
    EXPECT_EQ(label.text, coloured);
    EXPECT_EQ(
        log.Lines(engine::LogLevel::Error),
        std::vector<std::string>{"DynamicColorChanger on 'Label' has no TextLabel to colour."});
}

}  // namespace
