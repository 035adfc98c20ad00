/*
 * Tests the pool of skill cards in small scenes that each test builds: which cards are on offer,
 * what a pick does, how a deal is shuffled, and how preconditions, refiners and stat effects
 * react. Cards enter the pool in the order of the AddCard calls, and many expected lists rely on
 * that. An accepted pick is recorded by the pool first, then reaches the listeners of the card and
 * of its skill data. The list of available cards is refined again about half a second later, so
 * tests advance the app before reading what a pick has closed. Problems returns the logged
 * messages, which are compared in full.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/lanes/WaveSpawner.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "flow/PreconditionElementSelection.hpp"
#include "flow/PreconditionNotSelectedInWave.hpp"
#include "flow/PreconditionSkillSelection.hpp"
#include "flow/PreconditionSkillSelectionExtended.hpp"
#include "flow/SkillCardRefinerByItem.hpp"
#include "flow/SkillCardRefinerCommon.hpp"
#include "flow/SkillSelectRangeStatChange.hpp"
#include "flow/SkillSelectStatChange.hpp"
#include "flow/SkillSelectStatChangeForAllItems.hpp"
#include "flow/SkillStatLedger.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/scenes/TransitionView.hpp"
#include "framework/stats/Stat.hpp"
#include "tests/flow/SkillTestScene.hpp"

namespace {

using skill_test::Cards;
using skill_test::Describe;
using skill_test::FlagPrecondition;
using skill_test::kSeed;
using skill_test::kStep;
using skill_test::SkillSceneFixture;

// Logged once for each refused Select; tests compare the exact text and the number of times it
// appears.
constexpr const char* kRefused =
    "Cannot select card. Preconditions not met, card is locked, or card is maxed out.";

class SkillPoolTest : public SkillSceneFixture {};

TEST_F(SkillPoolTest, RefineOffersOpenCommonCardsThenOpenCardsOfTheDecksWeaponsInPoolOrder) {
    SkillCard *swordCard, *commonCard, *bowCard, *stackCard, *lockedCard;
    Load([&](engine::Scene&) {
        swordCard = &AddCard(swordSkill);
        commonCard = &AddCard(common);
        bowCard = &AddCard(bowSkill);
        stackCard = &AddCard(stacking);
        // Resting inactive, never started: its editor lock still counts.
        lockedCard = &AddCard(fire, true);
    });
    // The sword card was added first yet comes last: cards without a weapon go ahead, and pool
    // order holds only within the two groups. The bow is not in the deck yet and the fire card is
    // locked.
    EXPECT_EQ(List(pool->AvailableCards()), (Cards{commonCard, stackCard, swordCard}));
    // This list leaves out the weapon cards and nothing else, so the locked card is in it.
    EXPECT_EQ(List(pool->GetNoElementSKillCards()), (Cards{commonCard, stackCard, lockedCard}));

    deck.activeItems.push_back(&bowItem);
    // After the deck is changed the test asks for the refine itself. The bow card joins behind the
    // sword card, as in the pool, not by its place in the deck.
    pool->RefineAvailableCards();
    EXPECT_EQ(List(pool->AvailableCards()), (Cards{commonCard, stackCard, swordCard, bowCard}));

    // A weapon out of the deck takes its cards away, whatever their preconditions say.
    deck.activeItems = {&bowItem};
    pool->RefineAvailableCards();
    EXPECT_EQ(List(pool->AvailableCards()), (Cards{commonCard, stackCard, bowCard}));
    EXPECT_TRUE(Problems().empty());
}

TEST_F(SkillPoolTest, StackLimitsDecideHowOftenACardCanBePicked) {
    SkillData never;
    // Stackable with a limit of 0: the card counts as maxed before its first pick and is never on
    // offer.
    Describe(never, "Never", true, 0);
    SkillCard *once, *five, *zero;
    Load([&](engine::Scene&) {
        once = &AddCard(common);
        five = &AddCard(stacking);
        zero = &AddCard(never);
    });
    EXPECT_FALSE(zero->IsAvailable());
    EXPECT_TRUE(zero->IsMaxed());

    // A card that does not stack is used up by one pick without counting as maxed; IsMaxed and
    // SelectedWhenUnstackable turn true only for the stackable card at its limit.
    once->Select();
    EXPECT_EQ(once->CurrentStackLevel(), 1);
    EXPECT_FALSE(once->IsAvailable());
    EXPECT_FALSE(once->IsMaxed());
    EXPECT_FALSE(once->SelectedWhenUnstackable());
    EXPECT_TRUE(Problems().empty());
    once->Select();
    EXPECT_EQ(once->CurrentStackLevel(), 1);

    // The limit is 5, so the card must still be open before the fifth pick and closed right after
    // it.
    for (int pick = 1; pick <= 5; ++pick) {
        EXPECT_TRUE(five->IsAvailable()) << pick;
        EXPECT_FALSE(five->IsMaxed()) << pick;
        five->Select();
    }
    EXPECT_EQ(five->CurrentStackLevel(), 5);
    EXPECT_TRUE(five->IsMaxed());
    EXPECT_TRUE(five->SelectedWhenUnstackable());
    five->Select();
    EXPECT_EQ(five->CurrentStackLevel(), 5);
    // One refusal from each card's extra pick. Refused picks leave the stack level and the record
    // of picks untouched.
    EXPECT_EQ(Problems(), (std::vector<std::string>{kRefused, kRefused}));
    // One entry for each accepted pick, oldest first: 1 + 5 = 6, so a stacked card appears several
    // times.
    EXPECT_EQ(List(pool->SelectedCards()), (Cards{once, five, five, five, five, five}));
    // No time has passed since the picks, so the used-up cards left the list without waiting for
    // the late refine.
    EXPECT_TRUE(pool->AvailableCards().empty());
}

TEST_F(SkillPoolTest, APickIsRecordedBeforeItsEffectsRunAndTheLateRefineSeesThem) {
    SkillCard *picked, *guarded;
    bool effectRan = false;
    Load([&](engine::Scene&) {
        picked = &AddCard(stacking);
        guarded = &AddCard(common);
        auto& gate = guarded->sceneObject().AddComponent<FlagPrecondition>();
        // The gate closes once the effect has run. Had the refine come before the effects, the
        // guarded card would still be on offer at the end.
        gate.shut = &effectRan;
        guarded->preconditions = {gate};
    });
    std::vector<std::string> order;
    picked->OnSelected.Add([&](Card*) { order.push_back("screen"); });
    pool->OnSkillCardSelected.Add([&](SkillCard* card) {
        order.push_back("recorded " + std::to_string(pool->SelectedCards().size()) + " " +
                        card->skillData->title);
    });
    stacking.OnSelected.Add([&](SkillCard* card) {
        order.push_back("effect " + std::to_string(card->CurrentStackLevel()));
        effectRan = true;
    });
    // The late refine runs on unscaled time, so it comes even while the game stands still.
    engine::Time::SetTimeScale(0.0f);
    picked->Select();
    // The effect already sees stack level 1 and the screen a pool that holds the pick, so
    // listeners may rely on both being up to date.
    EXPECT_EQ(order, (std::vector<std::string>{"recorded 1 Stacking", "screen", "effect 1"}));
    // The gate is shut by now, but the list is a stored result and keeps the guarded card until
    // the next refine. The checks at 0.45 and 0.55 seconds enclose that moment.
    EXPECT_EQ(List(pool->AvailableCards()), (Cards{picked, guarded}));
    app->Advance(0.45f);
    EXPECT_EQ(List(pool->AvailableCards()), (Cards{picked, guarded}));
    app->Advance(0.1f);
    EXPECT_EQ(List(pool->AvailableCards()), (Cards{picked}));
}

TEST_F(SkillPoolTest, LockedCardsAreNeverPickedWhileForcedPicksSkipOnlyTheAvailabilityTest) {
    SkillCard *locked, *once;
    int effects = 0;
    Load([&](engine::Scene&) {
        locked = &AddCard(fire, true);
        once = &AddCard(common);
    });
    fire.OnSelected.Add([&](SkillCard*) { ++effects; });
    common.OnSelected.Add([&](SkillCard*) { ++effects; });

    EXPECT_TRUE(locked->IsLocked());
    locked->Select();
    // The qualified name calls the base version directly, past any override. The lock must hold on
    // all three ways in, but only the plain Select logs a refusal.
    static_cast<Card*>(locked)->Card::Select();
    locked->SelectCardForced();
    EXPECT_EQ(locked->CurrentStackLevel(), 0);
    EXPECT_EQ(effects, 0);
    EXPECT_EQ(Problems(), std::vector<std::string>{kRefused});

    // A replayed pick of a card no longer available still counts and applies.
    once->Select();
    // Brings a card that does not stack to level 2: a forced pick ignores that limit but not the
    // lock.
    once->SelectCardForced();
    EXPECT_EQ(once->CurrentStackLevel(), 2);
    EXPECT_EQ(effects, 2);
    EXPECT_EQ(pool->SelectedCards().size(), 2u);
    EXPECT_TRUE(pool->HasSelected(&common));
    EXPECT_FALSE(pool->HasSelected(&fire));
}

TEST_F(SkillPoolTest, ADealShufflesFromTheEndAndNeverRepeatsACard) {
    SkillData extra;
    Describe(extra, "Extra");
    SkillCard *a, *b, *c, *d;
    Load([&](engine::Scene&) {
        a = &AddCard(common);
        b = &AddCard(stacking);
        c = &AddCard(fire);
        d = &AddCard(extra);
    });
    // The traced shuffle below holds only for this starting order, so the test stops here if it
    // differs.
    ASSERT_EQ(List(pool->AvailableCards()), (Cards{a, b, c, d}));

    // With this seed the draws are k = 0, 1, 0 for n = 4, 3, 2: swapping 0<->3, 1<->2 and
    // 0<->1 turns a b c d into c d b a.
    engine::Random::Seed(kSeed);
    // Step by step: a b c d becomes d b c a, then d c b a, then c d b a, and the deal takes the
    // first three.
    EXPECT_EQ(List(pool->GetCards(3)), (Cards{c, d, b}));
    // Seeded again because the deal before has used up numbers. Asking for 9 of 4 cards gives the
    // whole shuffled list.
    engine::Random::Seed(kSeed);
    EXPECT_EQ(List(pool->GetCards(9)), (Cards{c, d, b, a}));

    // One card or none: nothing to shuffle, and no number is drawn.
    const float next = engine::RandomGenerator(kSeed).Value();
    engine::Random::Seed(kSeed);
    EXPECT_EQ(List(pool->GetCards({}, 3)), Cards{});
    EXPECT_EQ(List(pool->GetCards({engine::Ref<SkillCard>(a)}, 3)), Cards{a});
    EXPECT_EQ(engine::Random::Value(), next);

    // Two cards asked for three: both, in either order.
    engine::Random::Seed(kSeed);
    const Cards two =
        List(pool->GetCards({engine::Ref<SkillCard>(a), engine::Ref<SkillCard>(b)}, 3));
    EXPECT_TRUE(two == (Cards{a, b}) || two == (Cards{b, a}));
}

TEST_F(SkillPoolTest, TheElementPreconditionCountsThePicksOfItsElementNewestFirst) {
    SkillCard *fireCard, *iceCard, *guarded;
    PreconditionElementSelection* gate = nullptr;
    Load([&](engine::Scene&) {
        fireCard = &AddCard(fire);
        // The test picks fire twice, which a card that does not stack would refuse.
        fire.isStackable = true;
        iceCard = &AddCard(ice);
        guarded = &AddCard(common);
        gate = &guarded->sceneObject().AddComponent<PreconditionElementSelection>();
        gate->elementData = &fireElement;
        guarded->preconditions = {*gate};
    });
    // Picked fire, ice, fire: newest first fire, ice, fire.
    fireCard->Select();
    iceCard->Select();
    fireCard->Select();
    struct Row {
        bool consecutive;
        int selectionCount;
        int counted;
        bool satisfied;
    };
    // Counting back from the newest pick, a consecutive count stops at the ice card and gives 1;
    // otherwise both fire picks count, which gives 2. The gate opens when the count reaches
    // selectionCount, so 0 and -1 are met by any count.
    const Row rows[] = {
        {true, 1, 1, true},   {true, 2, 1, false}, {false, 2, 2, true},
        {false, 3, 2, false}, {true, 0, 1, true},  {false, -1, 2, true},
    };
    for (const Row& row : rows) {
        gate->consecutive = row.consecutive;
        gate->selectionCount = row.selectionCount;
        EXPECT_EQ(gate->CountSelections(), row.counted)
            << row.consecutive << " " << row.selectionCount;
        // Availability asks the precondition at the time of the call, so the changed fields show
        // without a refine.
        EXPECT_EQ(guarded->IsAvailable(), row.satisfied)
            << row.consecutive << " " << row.selectionCount;
    }
}

TEST_F(SkillPoolTest, SkillPreconditionsNeedTheirSkillsPickedAndTheExtendedOneTheLevelToo) {
    SkillCard *fireCard, *iceCard, *commonCard;
    PreconditionSkillSelection* required = nullptr;
    PreconditionSkillSelectionExtended* extended = nullptr;
    // Saved before the scene loads; the rows below compare it with minGameLevel, so 3 passes and 4
    // fails.
    engine::SaveStore::Default().SaveInt("Progression", 3);
    // Has to be set before Load. The bindings look for their components in the scene, which is why
    // the callback below creates a loader object.
    extraBindings = [](engine::Context& c) {
        c.Bind<GameLoader>().FromHierarchy();
        c.Bind<TransitionView>().FromHierarchy();
    };
    Load([&](engine::Scene& scene) {
        // Injected but never woken: the precondition only reads the saved progression.
        engine::SceneObject& loader = scene.CreateObject("Loader");
        loader.SetActive(false);
        loader.AddComponent<TransitionView>();
        loader.AddComponent<GameLoader>();
        fireCard = &AddCard(fire);
        iceCard = &AddCard(ice);
        commonCard = &AddCard(common);
        required = &commonCard->sceneObject().AddComponent<PreconditionSkillSelection>();
        extended = &commonCard->sceneObject().AddComponent<PreconditionSkillSelectionExtended>();
    });
    // With nothing required, both preconditions are met before the first pick.
    EXPECT_TRUE(required->IsSatisfied());
    EXPECT_TRUE(extended->IsSatisfied());
    required->requiredSkills = {&fire, &ice};
    EXPECT_FALSE(required->IsSatisfied());
    fireCard->Select();
    // One of two required skills is not enough: the plain precondition wants the whole list.
    EXPECT_FALSE(required->IsSatisfied());
    iceCard->Select();
    EXPECT_TRUE(required->IsSatisfied());

    // Three conditions must hold together: the level, all of the required skills, and at least
    // minSkillRequired picked entries of the other list. With fire and ice picked, two of fire,
    // ice and common pass a minimum of 2 and fail a minimum of 3.
    struct Row {
        int minGameLevel;
        std::vector<const SkillData*> required;
        int minSkillRequired;
        std::vector<const SkillData*> all;
        bool satisfied;
    };
    // Picked so far: fire and ice (the player is at overall level 3).
    const Row rows[] = {
        {3, {}, 0, {}, true},
        {4, {}, 0, {}, false},
        {0, {&fire, &common}, 0, {}, false},
        {0, {&fire}, 2, {&fire, &ice, &common}, true},
        {0, {}, 3, {&fire, &ice, &common}, false},
        // Each entry counts once, however often its skill was picked.
        {0, {}, 2, {&fire, &common}, false},
        {3, {&ice}, 1, {&ice}, true},
    };
    for (const Row& row : rows) {
        extended->minGameLevel = row.minGameLevel;
        extended->requiredSkills = row.required;
        extended->minSkillRequired = row.minSkillRequired;
        extended->allSkills = row.all;
        EXPECT_EQ(extended->IsSatisfied(), row.satisfied)
            << row.minGameLevel << " " << row.minSkillRequired;
    }
    EXPECT_TRUE(Problems().empty());
}

TEST_F(SkillPoolTest, StatEffectsCompoundPerPickSilentlyAndGiveTheStatsBackWhenTheBattleEnds) {
    Stat damage, range, speed, armour;
    for (Stat* stat : {&damage, &range, &speed, &armour}) stat->currentValue = 100.0f;
    int updates = 0;
    // Counts update events: the effects must change the values without raising one, and so must
    // the return at the end.
    for (Stat* stat : {&damage, &range, &speed, &armour})
        stat->OnUpdate.Add([&](Stat*) { ++updates; });
    SkillCard *boost, *reach;
    Load([&](engine::Scene& scene) {
        boost = &AddCard(stacking);
        SkillData& reachSkill = common;
        reach = &AddCard(reachSkill);
        reachSkill.isStackable = true;
        engine::SceneObject& effects = scene.CreateObject("Effects");
        auto& percent = effects.AddComponent<SkillSelectStatChange>();
        percent.skillData = &stacking;
        percent.stat = &damage;
        percent.change = 0.1f;
        auto& all = effects.AddComponent<SkillSelectStatChangeForAllItems>();
        all.skillData = &stacking;
        // Damage is named here as well as in the first effect, so one pick of the stacking card
        // changes it twice.
        all.manuallySelectedStat = {&speed, &damage};
        all.change = 0.5f;
        auto& flat = effects.AddComponent<SkillSelectRangeStatChange>();
        flat.skillData = &common;
        flat.stat = &range;
        flat.increase = 2.5f;
    });
    boost->Select();
    // Damage: +10 % then +50 %; speed +50 %.
    EXPECT_FLOAT_EQ(damage.currentValue, 165.0f);
    EXPECT_FLOAT_EQ(speed.currentValue, 150.0f);
    boost->Select();
    EXPECT_FLOAT_EQ(damage.currentValue, 165.0f * 1.1f * 1.5f);
    EXPECT_FLOAT_EQ(speed.currentValue, 225.0f);
    reach->Select();
    reach->Select();
    // The flat effect adds the same amount for each pick: 100 + 2.5 + 2.5.
    EXPECT_FLOAT_EQ(range.currentValue, 105.0f);
    EXPECT_FLOAT_EQ(armour.currentValue, 100.0f);
    EXPECT_EQ(updates, 0);

    // Something else raises the damage during the battle: that stays.
    damage.SetValue(damage.currentValue + 40.0f, false);
    app->scenes().Register("Menu", [](engine::Scene&) {});
    app->scenes().LoadSceneAsync("Menu");
    // The load is asynchronous; after two steps the menu is the active scene and the battle has
    // ended.
    app->Step(kStep);
    app->Step(kStep);
    EXPECT_EQ(app->scenes().activeScene()->name(), "Menu");
    // Damage stood at 272.25 + 40 = 312.25. Only the effects' share of 172.25 is taken back, which
    // a plain reset to the old value would get wrong by losing the 40.
    EXPECT_FLOAT_EQ(damage.currentValue, 140.0f);
    // Compared exactly, unlike the values during the battle: a stat nobody else touched must come
    // back without a rounding remainder.
    EXPECT_EQ(speed.currentValue, 100.0f);
    EXPECT_EQ(range.currentValue, 100.0f);
    EXPECT_EQ(SkillStatLedger::Count(), 0);
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(Problems().empty());
}

TEST_F(SkillPoolTest, TwoPicksOfATenPercentChangeLeaveAStatAtOneHundredAtOneHundredAndTwentyOne) {
    Stat stat;
    stat.currentValue = 100.0f;
    SkillCard* card;
    Load([&](engine::Scene& scene) {
        card = &AddCard(stacking);
        auto& effect = scene.CreateObject("Effect").AddComponent<SkillSelectStatChange>();
        effect.skillData = &stacking;
        effect.stat = &stat;
        effect.change = 0.1f;
    });
    card->Select();
    card->Select();
    // 100 becomes 110, then 121: the second pick takes its ten percent of the raised value, not of
    // the first one.
    EXPECT_FLOAT_EQ(stat.currentValue, 121.0f);
    // Tearing down the whole app must give the stat back too, with no scene change. It happens
    // here while the stat, a local the effect points to, still exists.
    app.reset();
    EXPECT_EQ(stat.currentValue, 100.0f);
}

TEST_F(SkillPoolTest, RefinersNarrowAGivenListToOneWeaponOrToTheCommonCards) {
    SkillCard *swordCard, *bowCard, *commonCard, *pickedCommon, *lockedBow;
    Load([&](engine::Scene&) {
        swordCard = &AddCard(swordSkill);
        bowCard = &AddCard(bowSkill);
        commonCard = &AddCard(common);
        pickedCommon = &AddCard(fire);
        lockedBow = &AddCard(bowSkill, true);
    });
    // A picked card that does not stack is no longer available, so the common refiner must drop
    // it.
    pickedCommon->Select();
    SkillCardRefinerByItem byBow;
    byBow.bagItemTypeData = &bow;
    SkillCardRefinerCommon commonOnly;
    // The whole pool with the bow card a second time at the end: the results must list it once.
    // The locked bow card must not appear either.
    SkillSelection::CardList twice = pool->SkillCards();
    twice.push_back(engine::Ref<SkillCard>(bowCard));

    // The deck is not asked: the bow is not in it.
    const auto& bowCards = byBow.RefineAvailableCards(twice);
    EXPECT_EQ(List(bowCards), Cards{bowCard});
    EXPECT_EQ(List(commonOnly.RefineAvailableCards(twice)), Cards{commonCard});
    // Without a weapon the refiner falls back to the cards that belong to none, the same result as
    // the common refiner.
    byBow.bagItemTypeData = nullptr;
    EXPECT_EQ(List(byBow.RefineAvailableCards(twice)), Cards{commonCard});
    // The result is the refiner's own list, overwritten by the next call.
    EXPECT_EQ(&byBow.RefineAvailableCards({}), &bowCards);
    EXPECT_TRUE(bowCards.empty());
    (void)swordCard;
    (void)lockedBow;
}

TEST_F(SkillPoolTest, ReturnedCardsRestInactiveAtTheRootWhichTheEditorToolCollectsInOrder) {
    SkillCard *first, *second;
    Load([&](engine::Scene&) {
        first = &AddCard(common);
        second = &AddCard(fire);
    });
    // Placed away from the cards' root, so that the return has to undo the parent, the position
    // and the active state.
    engine::SceneObject& elsewhere = app->scenes().activeScene()->CreateObject("Elsewhere");
    elsewhere.transform().SetPosition({7.0f, 8.0f, 0.0f});
    first->transform().SetParent(&elsewhere.transform());
    first->sceneObject().SetActive(true);
    app->Step(kStep);
    pool->ReturnCard(first);
    EXPECT_EQ(first->transform().parent(), cardsRoot);
    EXPECT_EQ(first->transform().position(), cardsRoot->position());
    EXPECT_FALSE(first->sceneObject().active());

    // Emptied first, so that what the tool collects can come only from the root's children. It
    // takes inactive ones too, and the returned card now stands last because it was attached again
    // last.
    pool->skillCards.clear();
    pool->InjectCardsFromChildren();
    EXPECT_EQ(List(pool->SkillCards()), (Cards{second, first}));
}

// Counts the refines that test its card.
class CountingPrecondition : public SkillPreconditionBase {
public:
    // Set it before the pool tests the card, as IsSatisfied writes through it. Being a pointer, it
    // lets a const method count.
    int* calls = nullptr;
    bool IsSatisfied() const override {
        ++*calls;
        return true;
    }
};

TEST_F(SkillPoolTest, AOncePerWaveGuardShutsOnAPickOfItsGroupAndOpensAtEveryWaveStartAndEnd) {
    SkillCard *fireCard, *iceCard, *commonCard;
    PreconditionNotSelectedInWave *first = nullptr, *second = nullptr;
    WaveSpawner* spawner = nullptr;
    engine::SceneObject* guards = nullptr;
    int refines = 0;
    extraBindings = [](engine::Context& c) {
        c.Bind<GameLoader>().FromHierarchy();
        c.Bind<TransitionView>().FromHierarchy();
        c.Bind<WaveSpawner>().FromHierarchy();
    };
    Load([&](engine::Scene& scene) {
        // Injected but never woken: the test raises the spawner's wave events itself.
        engine::SceneObject& dormant = scene.CreateObject("Dormant");
        dormant.SetActive(false);
        dormant.AddComponent<TransitionView>();
        dormant.AddComponent<GameLoader>();
        spawner = &dormant.AddComponent<WaveSpawner>();
        fireCard = &AddCard(fire);
        iceCard = &AddCard(ice);
        commonCard = &AddCard(common);
        // Stackable cards stay open after a pick, so a card missing from the list below was closed
        // by a guard.
        fire.isStackable = ice.isStackable = common.isStackable = true;
        // Both guards sit on one object, so deactivating it later silences them together.
        guards = &scene.CreateObject("Guards");
        first = &guards->AddComponent<PreconditionNotSelectedInWave>();
        first->skillsGroup = {&fire, &ice};
        second = &guards->AddComponent<PreconditionNotSelectedInWave>();
        second->skillsGroup = {&ice};
        fireCard->preconditions = {*first};
        // The ice card carries both guards and needs both open: a pick of fire already closes it
        // through the first.
        iceCard->preconditions = {*first, *second};
        auto& counter = commonCard->sceneObject().AddComponent<CountingPrecondition>();
        counter.calls = &refines;
        commonCard->preconditions = {counter};
    });
    EXPECT_EQ(List(pool->AvailableCards()), (Cards{fireCard, iceCard, commonCard}));

    fireCard->Select();
    // The guard shuts during the pick itself; only the pool's list has to wait for the late
    // refine.
    EXPECT_TRUE(first->IsSelectedInThisWave());
    EXPECT_FALSE(second->IsSelectedInThisWave());
    app->Advance(0.55f);
    EXPECT_EQ(List(pool->AvailableCards()), Cards{commonCard});

    // Cleared after the late refine, so that only refines caused by the wave start are counted.
    refines = 0;
    spawner->OnWaveStarted.Raise();
    // Once per guard.
    EXPECT_EQ(refines, 2);
    // Read without advancing time: a wave start reopens the guards and refines within the event.
    EXPECT_EQ(List(pool->AvailableCards()), (Cards{fireCard, iceCard, commonCard}));

    // Ice belongs to both groups, so this pick shuts both guards; the end of a wave must then open
    // them just as its start did.
    iceCard->Select();
    app->Advance(0.55f);
    EXPECT_TRUE(second->IsSelectedInThisWave());
    EXPECT_EQ(List(pool->AvailableCards()), Cards{commonCard});
    spawner->OnWaveCompleted.Raise(0, false);
    EXPECT_EQ(List(pool->AvailableCards()), (Cards{fireCard, iceCard, commonCard}));

    // Disabled, the guards listen to nothing any more.
    guards->SetActive(false);
    EXPECT_TRUE(spawner->OnWaveStarted.Empty());
    EXPECT_TRUE(spawner->OnWaveCompleted.Empty());
    // The guards also listen to the skills of their groups, and ice, which is in both, must be
    // left without a listener.
    EXPECT_TRUE(ice.OnSelected.Empty());
    EXPECT_TRUE(Problems().empty());
}

}  // namespace
