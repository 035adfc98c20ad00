// The weapon cards whose effect is more than a stat change: the spear's counted critical, the
// glacier's freeze roll, the gloves' armour at wave start, the cactus' poison and the whiskey's
// heal duration.

#include <gtest/gtest.h>

#include <string>

#include "battle/lanes/WaveSpawner.hpp"
#include "combat/DamageEffectType.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/MultimodePlayerBuffAttacker.hpp"
#include "combat/MultimodeProjectileAttacker.hpp"
#include "combat/PlayerHealth.hpp"
#include "engine/core/Random.hpp"
#include "flow/CactusCustomSkill.hpp"
#include "flow/GlacierCustomSkills.hpp"
#include "flow/GlovesCustomSkill.hpp"
#include "flow/SkillStatLedger.hpp"
#include "flow/SpearCustomSkills.hpp"
#include "flow/WhiskeyRelated.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/scenes/TransitionView.hpp"
#include "framework/stats/Stat.hpp"
#include "tests/flow/SkillTestScene.hpp"

namespace {

using skill_test::Describe;
using skill_test::kStep;
using skill_test::SkillSceneFixture;

// The weapon attacker as its item holder leaves it; only its notices and flag matter here.
class HeldAttacker : public MultimodeProjectileAttacker {
public:
    // A derived class may write the base's holder field, and that is how Arm gives an inactive
    // weapon its item.
    void Hold(::ItemAttackerDataHolder& holder) {
        _itemAttackerDataHolder = engine::Ref<::ItemAttackerDataHolder>(holder);
    }
};

// The base's health and the item service without the presentation services they resolve.
class QuietBase : public PlayerHealth {
public:
    void Inject(engine::Resolver&) override {}
};
class QuietItems : public ItemsCombatManager {
public:
    void Inject(engine::Resolver&) override {}
};

// Default and current value start equal, so a card's change shows as a departure from the default,
// and its return can be checked when the battle ends.
struct TestStat : Stat {
    explicit TestStat(float value) { defaultValue = currentValue = value; }
};

// Adds the weapon skills, item types and stats, and the services the card effects ask for, to the
// shared battle scene.
class WeaponCardEffectsTest : public SkillSceneFixture {
protected:
    WeaponCardEffectsTest() {
        // A limit of 10 leaves room for every pick made below; the spear test needs the most, with
        // five.
        Describe(critSkill, "Crit", true, 10);
        Describe(freezeSkill, "Freeze", true, 10);
        Describe(armourSkill, "Armour", true, 10);
        Describe(poisonSkill, "Poison", true, 10);
        Describe(healSkill, "Heal", true, 10);
        spearType.name = "Spear";
        glacierType.name = "Glacier";
        otherType.name = "Other";
        spearItem.itemType = &spearType;
        glacierItem.itemType = &glacierType;
        otherItem.itemType = &otherType;
        // The freeze type only points at its two stats, so what the glacier's card writes lands in
        // these shared objects and has to be taken back later.
        freeze.effectDurationStat = &freezeDuration;
        freeze.effectValueStat = &freezeValue;
        // Assigned in the constructor so that it is in place before any test loads the scene.
        extraBindings = [](engine::Context& c) {
            c.Bind<GameLoader>().FromHierarchy();
            c.Bind<TransitionView>().FromHierarchy();
            c.Bind<WaveSpawner>().FromHierarchy();
            c.Bind<PlayerHealth>().FromHierarchy();
            c.Bind<ItemsCombatManager>().FromHierarchy();
            // Looked up beside the component that asks, so each weapon object finds its own
            // attacker and holder.
            c.Bind<AttackerBase>().FromSibling();
            c.Bind<ItemAttackerDataHolder>().FromSibling();
        };
    }
    // The scene listens to the assets below; it ends before they do.
    ~WeaponCardEffectsTest() override { app.reset(); }

    // Services injected but never woken: the tests raise their notices themselves.
    void AddServices(engine::Scene& scene) {
        engine::SceneObject& dormant = scene.CreateObject("Dormant");
        // Switched off before the components are added; an active object would wake them as they
        // arrive.
        dormant.SetActive(false);
        dormant.AddComponent<TransitionView>();
        dormant.AddComponent<GameLoader>();
        dormant.AddComponent<QuietItems>();
        // Kept so that tests can raise wave starts and read the armour directly, without running a
        // wave.
        spawner = &dormant.AddComponent<WaveSpawner>();
        base = &dormant.AddComponent<QuietBase>();
        base->startingHealth = 100.0f;
    }
    // A dormant weapon object: its attacker and the item holder beside it.
    template <class Attacker = HeldAttacker>
    Attacker& AddWeapon(engine::Scene& scene, const std::string& name) {
        // The holder has no item yet. A weapon stays without one until a test arms it.
        engine::SceneObject& object = scene.CreateObject(name);
        object.SetActive(false);
        auto& attacker = object.AddComponent<Attacker>();
        object.AddComponent<ItemAttackerDataHolder>();
        return attacker;
    }
    // After injection: the item the weapon fights for now.
    static void Arm(HeldAttacker& attacker, const BagItemData& item) {
        auto* holder = attacker.sceneObject().GetComponent<ItemAttackerDataHolder>();
        // Calling this again swaps the item on the same object, which is how the tests let one
        // weapon fight for another item type.
        holder->Init(&item, nullptr, nullptr);
        attacker.Hold(*holder);
    }
    // Attacks in a row, "X" for one made critical; the attacker clears its flag after each.
    static std::string Attacks(HeldAttacker& attacker, int count) {
        std::string pattern;
        for (int i = 0; i < count; ++i) {
            // Raising the notice comes first, because the card sets the flag while handling it. So
            // "..X" means that the third notice brought the critical.
            attacker.OnAttacked.Raise();
            pattern += attacker.isNextAttackCrit ? 'X' : '.';
            // Without this, a single critical would mark every attack after it as well.
            attacker.isNextAttackCrit = false;
        }
        return pattern;
    }
    void EndBattle() {
        // An empty scene is enough: loading it ends the battle scene, and with it the effects that
        // must give their stats back.
        app->scenes().Register("Menu", [](engine::Scene&) {});
        app->scenes().LoadSceneAsync("Menu");
        app->Step(kStep);
        app->Step(kStep);
        // An assertion inside a helper leaves only the helper, so the calling test goes on and
        // reports its own checks too.
        ASSERT_EQ(app->scenes().activeScene()->name(), "Menu");
    }

    SkillData critSkill, freezeSkill, armourSkill, poisonSkill, healSkill;
    BagItemTypeData spearType, glacierType, otherType;
    BagItemData spearItem, glacierItem, otherItem;
    // Chosen so that writes show: a freeze gives 3 and 8 and a miss gives 0 and 0, none of which
    // equals a starting value.
    TestStat freezeDuration{1.5f}, freezeValue{2.0f}, poisonDuration{2.0f};
    DamageEffectType freeze;

    WaveSpawner* spawner = nullptr;
    PlayerHealth* base = nullptr;
};

// N starts at 3 with the first pick and falls by one with each further pick, down past zero. Each
// pick also starts the count afresh.
TEST_F(WeaponCardEffectsTest, EveryNthSpearAttackIsCriticalAndEachFurtherPickLowersNWithoutAFloor) {
    SkillCard* card;
    HeldAttacker* spear;
    SpearCustomSkills* effect;
    // Fills the pointers above by reference. Load has run the builder by the time it returns, so
    // they are set for everything below.
    Load([&](engine::Scene& scene) {
        AddServices(scene);
        card = &AddCard(critSkill);
        spear = &AddWeapon(scene, "Spear");
        effect = &scene.CreateObject("SpearCard").AddComponent<SpearCustomSkills>();
        effect->multiModeProjectileAttacker = engine::Ref<MultimodeProjectileAttacker>(*spear);
        effect->spearBagItemTypeData = &spearType;
        effect->critGuaranteedAfter2HitSkillData = &critSkill;
    });
    // The item decides whether an attack counts, so the weapon is armed before the first attack.
    Arm(*spear, spearItem);
    // Not picked yet: nothing counts.
    EXPECT_EQ(Attacks(*spear, 6), "......");

    card->Select();
    EXPECT_EQ(effect->RequiredAttackCountForCrit(), 3);
    // With N = 3 the count runs 1, 2, 3, the third attack is critical, and the count starts over.
    EXPECT_EQ(Attacks(*spear, 6), "..X..X");

    // A pending critical and a count of one: the next pick drops both.
    spear->OnAttacked.Raise();
    // Raised by hand because Attacks would clear the flag. The third notice sets the critical, and
    // the fourth leaves it set and brings the new count to 1.
    spear->OnAttacked.Raise();
    spear->OnAttacked.Raise();
    spear->OnAttacked.Raise();
    ASSERT_TRUE(spear->isNextAttackCrit);
    EXPECT_EQ(effect->SpearAttackCounter(), 1);
    card->Select();
    EXPECT_FALSE(spear->isNextAttackCrit);
    EXPECT_EQ(effect->SpearAttackCounter(), 0);
    EXPECT_EQ(effect->RequiredAttackCountForCrit(), 2);
    // N is now 2 and the count begins at zero. Had the old count of 1 stayed, the row would begin
    // with a critical.
    EXPECT_EQ(Attacks(*spear, 6), ".X.X.X");

    card->Select();
    EXPECT_EQ(effect->RequiredAttackCountForCrit(), 1);
    EXPECT_EQ(Attacks(*spear, 4), "XXXX");
    card->Select();
    card->Select();
    // Five picks in all: 3, 2, 1, 0, -1. Each attack is still critical below one, so the count
    // must be tested as having reached N, not as being equal to it.
    EXPECT_EQ(effect->RequiredAttackCountForCrit(), -1);
    EXPECT_EQ(Attacks(*spear, 4), "XXXX");
    EXPECT_TRUE(Problems().empty());
}

TEST_F(WeaponCardEffectsTest, AttacksTheSpearObjectMakesForAnotherItemTypeCountNothing) {
    SkillCard* card;
    HeldAttacker* spear;
    Load([&](engine::Scene& scene) {
        AddServices(scene);
        card = &AddCard(critSkill);
        spear = &AddWeapon(scene, "Spear");
        auto& effect = scene.CreateObject("SpearCard").AddComponent<SpearCustomSkills>();
        effect.multiModeProjectileAttacker = engine::Ref<MultimodeProjectileAttacker>(*spear);
        effect.spearBagItemTypeData = &spearType;
        effect.critGuaranteedAfter2HitSkillData = &critSkill;
    });
    // The card is active from here on, so the silence that follows is due to the item and not to a
    // missing pick.
    card->Select();
    // No item yet, then another item: neither counts.
    EXPECT_EQ(Attacks(*spear, 3), "...");
    Arm(*spear, otherItem);
    EXPECT_EQ(Attacks(*spear, 5), ".....");
    Arm(*spear, spearItem);
    // The eight attacks before left no trace. Had they counted, 8 = 3 + 3 + 2 would leave a count
    // of 2 and make the first attack here critical.
    EXPECT_EQ(Attacks(*spear, 3), "..X");
}

// An effect that was disabled during a pick has missed the notice, so on enabling it must ask the
// pool what has been picked. While disabled it must have no handlers left, on the skill or on the
// weapon.
TEST_F(WeaponCardEffectsTest,
       SpearAndGlacierTakeTheirPicksFromThePoolWhenEnabledAndHearNothingWhileDisabled) {
    SkillCard *critCard, *freezeCard;
    HeldAttacker *spear, *glacier;
    SpearCustomSkills* spearEffect;
    GlacierCustomSkills* glacierEffect;
    engine::SceneObject* effects;
    Load([&](engine::Scene& scene) {
        AddServices(scene);
        critCard = &AddCard(critSkill);
        freezeCard = &AddCard(freezeSkill);
        spear = &AddWeapon(scene, "Spear");
        glacier = &AddWeapon(scene, "Glacier");
        // Enabled only after the picks, as in a resumed battle.
        effects = &scene.CreateObject("Effects");
        // Set before the components are added, so they are not enabled until the test says so.
        effects->SetActive(false);
        spearEffect = &effects->AddComponent<SpearCustomSkills>();
        spearEffect->multiModeProjectileAttacker = engine::Ref<MultimodeProjectileAttacker>(*spear);
        spearEffect->spearBagItemTypeData = &spearType;
        spearEffect->critGuaranteedAfter2HitSkillData = &critSkill;
        glacierEffect = &effects->AddComponent<GlacierCustomSkills>();
        glacierEffect->multimodeProjectileAttacker =
            engine::Ref<MultimodeProjectileAttacker>(*glacier);
        glacierEffect->glacierBagItemTypeData = &glacierType;
        glacierEffect->freezeEffectSkillData = &freezeSkill;
        glacierEffect->freezeEffectDamageType = &freeze;
    });
    Arm(*spear, spearItem);
    Arm(*glacier, glacierItem);
    critCard->Select();
    freezeCard->Select();
    // The pool has both picks by now, but the disabled effects have not noticed.
    EXPECT_FALSE(spearEffect->IsCritFeatureActive());
    EXPECT_FALSE(glacierEffect->IsFreezeEffectFeatureActive());

    effects->SetActive(true);
    EXPECT_TRUE(spearEffect->IsCritSkillSelected());
    EXPECT_TRUE(spearEffect->IsCritFeatureActive());
    EXPECT_TRUE(glacierEffect->IsFreezeSkillSelected());
    EXPECT_TRUE(glacierEffect->IsFreezeEffectFeatureActive());
    // One pick found in the pool gives the same N as one pick heard as it happens.
    EXPECT_EQ(spearEffect->RequiredAttackCountForCrit(), 3);
    EXPECT_EQ(Attacks(*spear, 3), "..X");
    glacier->OnAttacked.Raise();
    // Rolled: either a freeze or none, never the stats' own values.
    EXPECT_TRUE(freezeDuration.currentValue == 3.0f || freezeDuration.currentValue == 0.0f);

    // Off and on twice: still one handler each, and nothing heard in between.
    effects->SetActive(false);
    // Back to a value that no roll writes, so a roll made while the effects are off would show.
    freezeDuration.SetValue(1.5f, false);
    critCard->Select();
    // The flag stays clear for six attacks, twice what N = 3 needs.
    EXPECT_EQ(Attacks(*spear, 6), "......");
    glacier->OnAttacked.Raise();
    EXPECT_EQ(freezeDuration.currentValue, 1.5f);
    // The pick made while the effects were off has not lowered N.
    EXPECT_EQ(spearEffect->RequiredAttackCountForCrit(), 3);
    effects->SetActive(true);
    effects->SetActive(false);
    effects->SetActive(true);
    // Handlers added twice would count two per attack and turn this into an earlier critical. N is
    // still 3 here, so the pick missed while disabled is not made up for on enabling.
    EXPECT_EQ(Attacks(*spear, 3), "..X");
    EXPECT_FALSE(critSkill.OnSelected.Empty());
    effects->SetActive(false);
    // The handlers sit on skill assets that outlast the scene, so a leftover one would later call
    // into an effect that no longer exists.
    EXPECT_TRUE(critSkill.OnSelected.Empty());
    EXPECT_TRUE(freezeSkill.OnSelected.Empty());
    EXPECT_TRUE(Problems().empty());
}

// Runs a second generator in step with the glacier's own, so each roll can be predicted and the
// expected stats worked out attack by attack.
TEST_F(WeaponCardEffectsTest,
       TheGlacierRollsOneInFourForAFreezeAndItsStatsReturnWhenTheBattleEnds) {
    constexpr std::uint32_t kGlacierSeed = 4711u;
    SkillCard *freezeCard, *poisonCard;
    HeldAttacker* glacier;
    Load([&](engine::Scene& scene) {
        AddServices(scene);
        freezeCard = &AddCard(freezeSkill);
        poisonCard = &AddCard(poisonSkill);
        glacier = &AddWeapon(scene, "Glacier");
        engine::SceneObject& effects = scene.CreateObject("Effects");
        // Seeded right before the effect is added, since the effect takes its own seed from this
        // stream. Another draw in between would give it a different one.
        engine::Random::Seed(kGlacierSeed);
        auto& effect = effects.AddComponent<GlacierCustomSkills>();
        effect.multimodeProjectileAttacker = engine::Ref<MultimodeProjectileAttacker>(*glacier);
        effect.glacierBagItemTypeData = &glacierType;
        effect.freezeEffectSkillData = &freezeSkill;
        effect.freezeEffectDamageType = &freeze;
        // Shares the battle with the glacier so that the return of the stats is checked for two
        // effects together.
        auto& cactus = effects.AddComponent<CactusCustomSkill>();
        cactus.poisonousCloudEffectSkillData = &poisonSkill;
        cactus.poisonDamageTimeDurationStat = &poisonDuration;
    });
    // The glacier's own stream, seeded by the first draw of the run's stream after the seed.
    engine::RandomGenerator expected(engine::RandomGenerator(kGlacierSeed).NextUInt());
    Arm(*glacier, glacierItem);
    int updates = 0;
    // Counts update notices from all three stats. The card effects are expected to change the
    // values without raising any.
    for (Stat* stat : {&freezeDuration, &freezeValue, &poisonDuration})
        stat->OnUpdate.Add([&](Stat*) { ++updates; });

    // Before the pick an attack rolls nothing.
    glacier->OnAttacked.Raise();
    // Both stats still hold their starting values; even a missed roll would have written zero.
    EXPECT_EQ(freezeDuration.currentValue, 1.5f);
    EXPECT_EQ(freezeValue.currentValue, 2.0f);

    freezeCard->Select();
    int freezes = 0;
    // Each counted attack uses up exactly one draw on both sides, so the two generators stay level
    // for all 24.
    for (int attack = 0; attack < 24; ++attack) {
        SCOPED_TRACE(attack);
        if (attack == 12) {
            // Another item on the same object: no roll, no write.
            Arm(*glacier, otherItem);
            freezeDuration.SetValue(7.0f, false);
            glacier->OnAttacked.Raise();
            // 7 is neither a freeze nor a miss, so it shows that nothing was written. A draw made
            // here would also put the two streams out of step for the attacks that follow.
            EXPECT_EQ(freezeDuration.currentValue, 7.0f);
            Arm(*glacier, glacierItem);
        }
        glacier->OnAttacked.Raise();
        // The upper bound is left out, so the draw is 1, 2, 3 or 4 and a freeze has one chance in
        // four.
        const bool frozen = expected.Range(1, 5) == 1;
        freezes += frozen ? 1 : 0;
        // A miss writes zero instead of leaving the last result, otherwise one freeze would carry
        // over to the attacks after it.
        EXPECT_EQ(freezeDuration.currentValue, frozen ? 3.0f : 0.0f);
        EXPECT_EQ(freezeValue.currentValue, frozen ? 8.0f : 0.0f);
    }
    // The seed gives both outcomes.
    EXPECT_GT(freezes, 0);
    EXPECT_LT(freezes, 24);

    poisonCard->Select();
    poisonCard->Select();
    poisonCard->Select();
    // Each pick adds 0.5 s: 2.0 + 3 * 0.5 = 3.5.
    EXPECT_FLOAT_EQ(poisonDuration.currentValue, 3.5f);
    EXPECT_EQ(updates, 0);

    // The shared effect type is not left with this battle's rolls.
    EndBattle();
    // These are the values the stats were constructed with, not those of the last roll.
    EXPECT_EQ(freezeDuration.currentValue, 1.5f);
    EXPECT_EQ(freezeValue.currentValue, 2.0f);
    EXPECT_EQ(poisonDuration.currentValue, 2.0f);
    // Nothing stays on record once the defaults are back, so the next battle starts with an empty
    // ledger.
    EXPECT_EQ(SkillStatLedger::Count(), 0);
    EXPECT_TRUE(Problems().empty());
}

// The gain is 20 per wave, cut off at the maximum, and picking the card twice does not double it.
TEST_F(WeaponCardEffectsTest, TheGlovesTopUpTheArmourAtEveryWaveStartUpToTheMaximum) {
    SkillCard* card;
    GlovesCustomSkill* gloves;
    Load([&](engine::Scene& scene) {
        AddServices(scene);
        card = &AddCard(armourSkill);
        gloves = &scene.CreateObject("Gloves").AddComponent<GlovesCustomSkill>();
        gloves->waveStartArmorSkillData = &armourSkill;
    });
    int notices = 0;
    base->OnArmorOrHealthUpdated.Add([&] { ++notices; });
    base->SetCurrentArmorHealth(50.0f);
    // Cleared after the armour is set, so that only notices from the wave start are counted.
    notices = 0;
    spawner->OnWaveStarted.Raise();
    // Without the pick a wave start neither changes the armour nor raises a notice.
    EXPECT_EQ(base->CurrentArmorHealth(), 50.0f);
    EXPECT_EQ(notices, 0);

    // Picks do not stack.
    card->Select();
    card->Select();
    EXPECT_TRUE(gloves->waveStartArmorSkill);
    struct Row {
        float before;
        float after;
    };
    // 90 + 20 would be 110 and stops at 100, the starting health given to the base here. 50
    // becomes 70, where two stacked picks would give 90, and empty armour is filled like any
    // other.
    for (const Row row : {Row{90.0f, 100.0f}, Row{50.0f, 70.0f}, Row{0.0f, 20.0f}}) {
        SCOPED_TRACE(row.before);
        base->SetCurrentArmorHealth(row.before);
        notices = 0;
        spawner->OnWaveStarted.Raise();
        EXPECT_EQ(base->CurrentArmorHealth(), row.after);
        // One notice per wave start, also when the maximum cuts the gain short.
        EXPECT_EQ(notices, 1);
    }

    gloves->sceneObject().SetActive(false);
    base->SetCurrentArmorHealth(50.0f);
    spawner->OnWaveStarted.Raise();
    EXPECT_EQ(base->CurrentArmorHealth(), 50.0f);
    // Disabling removes the handlers from the spawner as well as from the skill, so no later wave
    // can reach the gloves.
    EXPECT_TRUE(spawner->OnWaveStarted.Empty());
    EXPECT_TRUE(armourSkill.OnSelected.Empty());
    EXPECT_TRUE(Problems().empty());
}

// Both effects add half a second per pick to a duration held elsewhere: the cactus to a shared
// stat, the whiskey to its attacker.
TEST_F(WeaponCardEffectsTest, CactusAndWhiskeyPicksLengthenTheirEffectOnlyWhileEnabled) {
    SkillCard *poisonCard, *healCard;
    MultimodePlayerBuffAttacker* whiskey;
    engine::SceneObject* effects;
    Load([&](engine::Scene& scene) {
        AddServices(scene);
        poisonCard = &AddCard(poisonSkill);
        healCard = &AddCard(healSkill);
        whiskey = &AddWeapon<MultimodePlayerBuffAttacker>(scene, "Whiskey");
        // Set directly, because the weapon is inactive and takes no value from play.
        whiskey->SetHealDuration(2.0f);
        effects = &scene.CreateObject("Effects");
        auto& cactus = effects->AddComponent<CactusCustomSkill>();
        cactus.poisonousCloudEffectSkillData = &poisonSkill;
        cactus.poisonDamageTimeDurationStat = &poisonDuration;
        auto& card = effects->AddComponent<WhiskeyRelated>();
        card.playerBuffAttacker = engine::Ref<MultimodePlayerBuffAttacker>(*whiskey);
        card.healDurationSkill = &healSkill;
    });
    for (int pick = 0; pick < 3; ++pick) poisonCard->Select();
    EXPECT_FLOAT_EQ(poisonDuration.currentValue, 3.5f);
    healCard->Select();
    // The first heal pick already adds its half second to the 2.0 set above, and the second does
    // the same again.
    EXPECT_FLOAT_EQ(whiskey->HealDuration(), 2.5f);
    healCard->Select();
    EXPECT_FLOAT_EQ(whiskey->HealDuration(), 3.0f);

    effects->SetActive(false);
    poisonCard->Select();
    healCard->Select();
    // Disabling stops further gains but takes nothing back: 3.5 and 3.0 stay as they were,
    // although each skill has just been picked once more.
    EXPECT_FLOAT_EQ(poisonDuration.currentValue, 3.5f);
    EXPECT_FLOAT_EQ(whiskey->HealDuration(), 3.0f);
    // With no handler left on either asset, later picks cannot reach the disabled effects.
    EXPECT_TRUE(poisonSkill.OnSelected.Empty());
    EXPECT_TRUE(healSkill.OnSelected.Empty());
    EXPECT_TRUE(Problems().empty());
}

}  // namespace
