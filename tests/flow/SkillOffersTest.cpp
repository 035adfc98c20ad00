/*
 * Exercises the two rewarded offers beside the dealt skill cards: dealing again and taking all the
 * cards. LoadOffers builds the screen and must come first, then Deal opens it and waits until the
 * cards have landed. From there the tests raise the buttons' click and reward events by hand and
 * advance the app's time to follow the take-all countdown, which runs while the game itself is
 * stopped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "flow/SkillMonetization.hpp"
#include "framework/views/RvButton.hpp"
#include "tests/flow/SkillTestScene.hpp"

namespace {

using skill_test::Cards;
using skill_test::SkillSceneFixture;

// The choice screen of four cards with its two rewarded offers.
class SkillOffersTest : public SkillSceneFixture {
protected:
    void LoadOffers(float probability) {
        Load([this, probability](engine::Scene&) {
            cards = {&AddCard(fire), &AddCard(stacking), &AddCard(ice), &AddCard(common)};
            engine::SceneObject& screen = visual->sceneObject();
            offers = &screen.AddComponent<SkillMonetization>();
            offers->skillSelection = *visual;
            offers->takeAllProbability = probability;
            auto button = [&screen](const std::string& name) {
                engine::SceneObject& object = screen.CreateChild(name);
                // The buttons start inactive, so one that shows after a deal was switched on by
                // the offers component.
                object.SetActive(false);
                return &object.AddComponent<RvButton>();
            };
            offers->refreshRv = *(refresh = button("Refresh"));
            offers->takeAllRv = *(takeAll = button("TakeAll"));
            offers->fillImageTakeAll =
                *(fill = &screen.CreateChild("Fill").AddComponent<engine::Image>());
        });
        // Counts landings, which lets CheckRolls tell the second deal from the first.
        visual->OnShowed.Add([this] { ++showed; });
    }
    void Deal() {
        ReachSkillPoint();
        // Long enough for the cards to land: CheckRolls finds exactly one showing after it.
        app->Advance(0.6f);
    }
    bool Shown(const RvButton* button) const { return button->sceneObject().active(); }
    void CheckRolls(float probability);

    std::vector<SkillCard*> cards;
    SkillMonetization* offers = nullptr;
    RvButton* refresh = nullptr;
    RvButton* takeAll = nullptr;
    engine::Image* fill = nullptr;
    int showed = 0;
};

// Deals, then re-deals once: the re-deal button shows from the first landing on, the take-all
// offer as the probability says, rolled again on the re-deal.
void SkillOffersTest::CheckRolls(float probability) {
    LoadOffers(probability);
    EXPECT_FALSE(Shown(refresh));
    Deal();
    ASSERT_EQ(showed, 1);
    EXPECT_TRUE(Shown(refresh));
    // Called with 0 and 1 only, where the roll has a certain outcome; a share in between would
    // make this line depend on the random draw.
    EXPECT_EQ(Shown(takeAll), probability > 0.0f);
    EXPECT_EQ(offers->TimerRunning(), probability > 0.0f);
    app->Advance(0.5f);
    refresh->OnRewarded.Raise("refresh");
    app->Advance(0.6f);
    EXPECT_EQ(showed, 2);
    EXPECT_EQ(Dealt().size(), 3u);
    EXPECT_TRUE(Shown(refresh));
    EXPECT_EQ(Shown(takeAll), probability > 0.0f);
    if (probability > 0.0f) {
        // At least 1.1 seconds have passed since the first landing, so a countdown carried over
        // from it would have 1.9 seconds at most. More than 2.5 proves a fresh start.
        EXPECT_GT(offers->RemainingTime(), 2.5f);
    }
}

TEST_F(SkillOffersTest, AProbabilityOfZeroNeverShowsTheTakeAllOffer) {
    CheckRolls(0.0f);
}

TEST_F(SkillOffersTest, AProbabilityOfOneShowsTheTakeAllOfferOnEveryDeal) {
    CheckRolls(1.0f);
}

TEST_F(SkillOffersTest, TheTakeAllOfferRunsOutAfterThreeSecondsWhileTheGameIsStopped) {
    LoadOffers(1.0f);
    Deal();
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    // Part of the three seconds may be gone by the end of Deal, so the test measures from what is
    // left. With 2.9 left, one second later the fill is 1.9 / 3, about 0.63.
    const float start = offers->RemainingTime();
    app->Advance(1.0f);
    EXPECT_NEAR(fill->fillAmount, (start - 1.0f) / 3.0f, 1e-4f);
    // Passes the end by 0.05 seconds. Running out removes the take-all offer alone: the re-deal
    // button stays and no card is picked.
    app->Advance(start - 1.0f + 0.05f);
    EXPECT_FALSE(Shown(takeAll));
    EXPECT_FALSE(offers->TimerRunning());
    EXPECT_TRUE(Shown(refresh));
    EXPECT_TRUE(pool->SelectedCards().empty());
}

TEST_F(SkillOffersTest, APressHoldsTheOfferAndARewardPicksEveryCardAndClosesASecondLater) {
    LoadOffers(1.0f);
    Deal();
    // Copied before the reward, because the screen closes afterwards.
    const Cards dealt = Dealt();
    ASSERT_EQ(dealt.size(), 3u);
    takeAll->OnClicked.Raise();
    // Longer than the whole offer, so it is still there only because the press stopped the
    // countdown.
    app->Advance(5.0f);
    EXPECT_TRUE(Shown(takeAll));
    EXPECT_FALSE(offers->TimerRunning());

    takeAll->OnRewarded.Raise("takeAll");
    Cards picked = List(pool->SelectedCards());
    // Both lists are sorted because the order of the picks is not part of what is tested.
    std::sort(picked.begin(), picked.end());
    Cards expected = dealt;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(picked, expected);
    // The checks at 0.95 and 1.05 seconds after the reward enclose the one-second delay before
    // closing.
    app->Advance(0.95f);
    EXPECT_TRUE(Shown(takeAll));
    app->Advance(0.1f);
    EXPECT_FALSE(Shown(takeAll));
    EXPECT_FALSE(Shown(refresh));
    EXPECT_FALSE(visual->IsOpen());
    EXPECT_TRUE(view->IsHidden());
}

}  // namespace
