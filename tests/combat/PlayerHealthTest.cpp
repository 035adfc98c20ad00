/*
 * Drives the player's base through hits, skill cards, wave signals and direct setters, and checks
 * its health, armour and side effects. The fixture builds a battle scene holding the base, a coin
 * counter and three skill cards, then records the base's events in one ordered list of notices, so
 * tests can compare both what was reported and in which order. Popups and haptics are recorded
 * too. Most damage tests call Reset first, which lets the delayed start notice pass and clears the
 * records. Variants of the fixture change a setting and then load the scene.
 */
#include "combat/PlayerHealth.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "combat/DamageEffectController.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/ui/RectTransform.hpp"
#include "flow/ElementData.hpp"
#include "flow/SkillCard.hpp"
#include "flow/SkillData.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "tests/combat/CombatSceneFixture.hpp"

namespace {

using combat_test::CombatSceneFixture;
using combat_test::FixedStat;
using combat_test::kStep;
using combat_test::Named;
using engine::HapticPattern;

// Shared by the whole file because the template's callback captures nothing; LoadBase sets it back
// to zero, and the card tests do so again for each row.
int pickupsMade = 0;
// Stands in for the coin's preview object: each spawn runs the callback, so the counter tells how
// many pickups were made.
const engine::ObjectTemplate kPickup{"Coin", [](engine::SceneObject&) { ++pickupsMade; }};

class PlayerHealthTest : public CombatSceneFixture {
protected:
    // The scene goes first: its base unsubscribes from the skill assets below.
    ~PlayerHealthTest() override { app.reset(); }
    // Derived fixtures override this to change a member first and then call LoadBase themselves,
    // since the settings are read while the scene is being set up.
    void SetUp() override { LoadBase(); }

    void LoadBase() {
        pickupsMade = 0;
        coin.unitPreviewObject = &kPickup;
        LoadBattle([this](engine::Scene& scene) {
            engine::SceneObject& counter = scene.CreateObject("CoinCounter");
            auto& collection = counter.AddComponent<ResourceCollectionManager>();
            // The pickup counts expected below are at most 40, well within these limits.
            collection.minResources = 0;
            collection.maxResources = 1000;
            collection.resourceTargets = {
                {&coin, engine::Ref<engine::RectTransform>(
                            counter.AddComponent<engine::RectTransform>())}};

            engine::SceneObject& object = scene.CreateObject("Base");
            object.transform().SetPosition({0.0f, 0.0f, 10.0f});
            base = &object.AddComponent<PlayerHealth>();
            base->teamData = &players;
            base->floatingArmorIcon = &armorIcon;
            base->floatingHealthIcon = &healthIcon;
            base->healSkillData = &healSkill;
            base->maxHealthIncreaseSkillData = &maxHealthSkill;
            base->resourceToCollect = &coin;
            // Copied here during loading, so changing fillArmor after LoadBase has no effect on
            // the base.
            base->fillArmorFromStart = fillArmor;
            // Frost and spark are the player's elements; stone is left out on purpose for the
            // HasAttackElement test.
            base->attackElements = {&frost, &spark};
            engine::SceneObject& collider = object.CreateChild("Collider");
            base->colliderObject = engine::Ref<engine::SceneObject>(collider);
            auto& particle =
                object.CreateChild("UnderAttack").AddComponent<engine::ParticleSystem>();
            // Keeps the particle quiet until a hit starts it, so that UnderAttack() reflects the
            // base's own calls.
            particle.main.playOnEnable = false;
            base->underAttackParticle = engine::Ref<engine::ParticleSystem>(particle);
            // Immune to fire: the base ignores it anyway.
            object.AddComponent<DamageEffectController>().ElementalDamageStat = {{&fire, &immune}};

            engine::SceneObject& cards = scene.CreateObject("Cards");
            healCard = &cards.AddComponent<SkillCard>();
            healCard->skillData = &healSkill;
            maxHealthCard = &cards.AddComponent<SkillCard>();
            maxHealthCard->skillData = &maxHealthSkill;
            otherCard = &cards.AddComponent<SkillCard>();
            otherCard->skillData = &otherSkill;
        });
        // The listeners are added after the scene has loaded, so whatever the base reported while
        // loading is not in the list. All of them write to the same vector, which keeps the order
        // between signal and events.
        bus().Subscribe<CombatSignals::PlayerDamaged>(
            [this] { notices.push_back("player damaged"); });
        base->OnArmorOrHealthUpdated.Add([this] { notices.push_back("update"); });
        base->OnArmorDamaged.Add(
            [this](float absorbed) { notices.push_back("armour " + std::to_string(absorbed)); });
        base->OnDied.Add([this] { notices.push_back("died"); });
    }

    engine::SignalBus& bus() {
        auto* context =
            dynamic_cast<engine::SceneContext*>(app->scenes().activeScene()->injector());
        return context->context().signalBus();
    }
    // Back to a fresh state: that health of 100, that armour, nothing noted.
    void Reset(float health, float armour) {
        app->Step(kStep);  // past the start's delayed notice
        // The maximum is set before the current values, because armour is clamped to a maximum
        // that follows the one for health.
        base->SetStartHealth(100.0f);
        base->SetCurrentHealth(health);
        base->SetCurrentArmorHealth(armour);
        // Clearing comes after the setters, as they notify too and would otherwise leave "update"
        // entries in front of those of the test.
        popups.clear();
        notices.clear();
        engine::Haptics::Current()->ClearPlayed();
    }
    bool UnderAttack() const { return base->underAttackParticle->isEmitting(); }

    const TeamData players = Named<TeamData>("Players");
    const TeamData enemies = Named<TeamData>("Enemies");
    const DamageElement fire = Named<DamageElement>("Fire");
    FixedStat immune{0.0f, "Immune"};
    const ElementData frost = Named<ElementData>("Frost");
    const ElementData spark = Named<ElementData>("Spark");
    const ElementData stone = Named<ElementData>("Stone");
    engine::Sprite armorIcon{"Armour"};
    engine::Sprite healthIcon{"Health"};
    SkillData healSkill;
    SkillData maxHealthSkill;
    SkillData otherSkill;
    ResourceData coin = Named<ResourceData>("Coin");
    bool fillArmor = false;

    PlayerHealth* base = nullptr;
    SkillCard* healCard = nullptr;
    SkillCard* maxHealthCard = nullptr;
    SkillCard* otherCard = nullptr;
    std::vector<std::string> notices;
};

// Armour absorbs min(hit, armour) and health takes the remainder. For 40 on 25 armour, 25 is
// absorbed and 15 gets through, leaving 100 - 15 = 85 health. Each part that is not zero has its
// own popup, armour first. The popup text drops the fraction, so 12.7 shows as "-12" while the
// health still loses the full 12.7. A hit that the armour absorbs entirely sends no "player
// damaged".
TEST_F(PlayerHealthTest, EveryHitSpendsTheArmourFirstAndOnlyTheRestReachesTheHealth) {
    struct Row {
        const char* name;
        float armour;
        float hit;
        const DamageElement* element;
        float armourAfter;
        float healthAfter;
        std::vector<std::pair<std::string, bool>> popups;  // text, armour icon
        std::vector<std::string> notices;
    };
    // Built with the same std::to_string call as in the OnArmorDamaged listener, so the texts
    // match digit for digit.
    const std::string a25 = "armour " + std::to_string(25.0f);
    const std::string a20 = "armour " + std::to_string(20.0f);
    const std::string a10 = "armour " + std::to_string(10.0f);
    const Row rows[] = {
        {"40 on 25 armour",
         25.0f,
         40.0f,
         nullptr,
         0.0f,
         85.0f,
         {{"-25", true}, {"-15", false}},
         {"update", a25, "player damaged", "update"}},
        {"12.7 without armour",
         0.0f,
         12.7f,
         nullptr,
         0.0f,
         100.0f - 12.7f,
         {{"-12", false}},
         {"player damaged", "update"}},
        {"exactly the armour",
         20.0f,
         20.0f,
         nullptr,
         0.0f,
         100.0f,
         {{"-20", true}},
         {"update", a20}},
        {"less than the armour",
         20.0f,
         10.0f,
         nullptr,
         10.0f,
         100.0f,
         {{"-10", true}},
         {"update", a10}},
        {"30 on 20 armour",
         20.0f,
         30.0f,
         nullptr,
         0.0f,
         90.0f,
         {{"-20", true}, {"-10", false}},
         {"update", a20, "player damaged", "update"}},
        {"an element the base is immune to",
         0.0f,
         30.0f,
         &fire,
         0.0f,
         70.0f,
         {{"-30", false}},
         {"player damaged", "update"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Reset(100.0f, row.armour);

        base->DoDamage(row.hit, nullptr, &enemies, row.element, {1.0f, 2.0f, 3.0f}, false);

        EXPECT_EQ(base->CurrentArmorHealth(), row.armourAfter);
        EXPECT_EQ(base->CurrentBaseHealth(), row.healthAfter);
        ASSERT_EQ(popups.size(), row.popups.size());
        // The order matters: with two popups, the first belongs to the armour and the second to
        // the health.
        for (std::size_t i = 0; i < popups.size(); ++i) {
            EXPECT_EQ(popups[i].text, row.popups[i].first);
            EXPECT_EQ(popups[i].icon, row.popups[i].second ? &armorIcon : &healthIcon);
            // Moved back by the text height from the impact point.
            EXPECT_EQ(popups[i].position, (engine::Vector3{1.0f, 2.0f, 1.0f}));
        }
        EXPECT_EQ(notices, row.notices);
        // One hit gives one haptic, even when it is split into two popups.
        EXPECT_EQ(played(), (std::vector<HapticPattern>{HapticPattern::SoftImpact}));
    }
}

// Strength is the popup's own share of the damage placed in the range and clamped to 0 to 1: 25
// gives (25 - 10) / (30 - 10) = 0.75, while 5 gives 0 and 40 gives 1. The split hit shows that the
// parts are rated separately: 35 on 20 armour becomes 20 and 15, hence 0.5 and 0.25.
TEST_F(PlayerHealthTest, ThePopupsStrengthAndColourComeFromTheLevelsDamageRange) {
    // One damage stat of 20: the range is [10, 30].
    struct Row {
        float armour;
        float hit;
        std::vector<float> strengths;
    };
    const Row rows[] = {
        {0.0f, 20.0f, {0.5f}}, {0.0f, 5.0f, {0.0f}},   {0.0f, 10.0f, {0.0f}},
        {0.0f, 40.0f, {1.0f}}, {0.0f, 25.0f, {0.75f}}, {20.0f, 35.0f, {0.5f, 0.25f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hit);
        Reset(100.0f, row.armour);
        base->DoDamage(row.hit, nullptr, &enemies, nullptr, {}, false);
        ASSERT_EQ(popups.size(), row.strengths.size());
        for (std::size_t i = 0; i < popups.size(); ++i) {
            EXPECT_EQ(popups[i].strength, row.strengths[i]);
            EXPECT_EQ(popups[i].color, levelManager->DmgColorGradient().Evaluate(row.strengths[i]));
        }
    }
    // Still holds the popups of the last row, whose armour part has strength 0.5 and so the colour
    // in the middle of the gradient.
    EXPECT_EQ(popups[0].color, (engine::Color{0.5f, 0.0f, 0.5f, 1.0f}));
}

// Loads the scene with a damage stat of zero, which makes the range's two ends equal.
class EmptyDamageRangeTest : public PlayerHealthTest {
protected:
    void SetUp() override {
        damageStat.defaultValue = 0.0f;
        LoadBase();
    }
};

// Loads the scene with no damage stat at all, the case in which the level manager reports a
// problem.
class NoDamageStatsTest : public PlayerHealthTest {
protected:
    void SetUp() override {
        withDamageStat = false;
        LoadBase();
    }
};

TEST_F(NoDamageStatsTest, WithoutDamageStatsTheRangeIsEmptyAndSaysSo) {
    EXPECT_EQ(Problems(), (std::vector<std::string>{
                              "LevelManager on 'Services' has no damage stats; every hit counts "
                              "as the weakest."}));
    Reset(100.0f, 0.0f);
    base->DoDamage(20.0f, nullptr, &enemies, nullptr, {}, false);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].strength, 0.0f);
}

// With equal ends the strength formula would divide by zero. The expected result is strength 0,
// the red end of the gradient, whatever the size of the hit.
TEST_F(EmptyDamageRangeTest, WithAnEmptyRangeEveryHitIsTheWeakest) {
    for (float hit : {1.0f, 5.0f, 50.0f}) {
        Reset(100.0f, 0.0f);
        base->DoDamage(hit, nullptr, &enemies, nullptr, {}, false);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].strength, 0.0f);
        EXPECT_EQ(popups[0].color, engine::Color::red());
    }
}

TEST_F(PlayerHealthTest, TheGateGuardsDoDamageButNotTheDirectEntry) {
    Reset(100.0f, 10.0f);
    // A hit from the base's own team is refused. The next one comes from the enemies, so that
    // invincibility alone is left to stop it.
    base->DoDamage(30.0f, nullptr, &players, nullptr, {}, false);
    base->SetInvincible(true, 0.0f, 1.0f);
    base->DoDamage(30.0f, nullptr, &enemies, nullptr, {}, false);
    EXPECT_TRUE(popups.empty());
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(base->CurrentArmorHealth(), 10.0f);

    // The arena enemies' entry: no side, alive or invincibility test.
    base->ApplyCustomDamage({}, 30.0f, nullptr, &players, nullptr);
    // The 30 meets 10 armour, so 20 reaches the health and leaves 80, although the base is
    // invincible and the hit comes from its own team.
    EXPECT_EQ(base->CurrentArmorHealth(), 0.0f);
    EXPECT_EQ(base->CurrentBaseHealth(), 80.0f);
    base->SetInvincible(false, 0.0f, 1.0f);
}

TEST_F(PlayerHealthTest, EveryHealthEndReportsTheDeath) {
    Reset(100.0f, 0.0f);
    base->DoDamage(150.0f, nullptr, &enemies, nullptr, {}, false);
    EXPECT_EQ(base->CurrentBaseHealth(), 0.0f);
    EXPECT_EQ(notices, (std::vector<std::string>{"player damaged", "update", "died"}));
    ASSERT_EQ(popups.size(), 1u);
    // The popup shows the full size of the hit, not the 100 health that was there to lose.
    EXPECT_EQ(popups[0].text, "-150");

    // Dead, the gate refuses; forced hits and the direct entry report it again.
    base->DoDamage(5.0f, nullptr, &enemies, nullptr, {}, false);
    base->DoDamage(5.0f, nullptr, &enemies, nullptr, {}, true);
    base->ApplyCustomDamage({}, 5.0f, nullptr, &enemies, nullptr);
    // The refused hit adds nothing; the forced hit and the direct entry add three notices each.
    // Listeners of OnDied must therefore cope with being called more than once.
    EXPECT_EQ(notices,
              (std::vector<std::string>{"player damaged", "update", "died", "player damaged",
                                        "update", "died", "player damaged", "update", "died"}));
}

TEST_F(PlayerHealthTest, TheUnderAttackParticleRunsUntilOneRealSecondAfterTheLastHealthHit) {
    Reset(100.0f, 10.0f);
    // The particle belongs to health damage: 5 on 10 armour leaves the health alone and must not
    // start it.
    base->DoDamage(5.0f, nullptr, &enemies, nullptr, {}, false);  // armour only
    app->Step(kStep);
    EXPECT_FALSE(UnderAttack());

    // The remaining 5 armour absorbs half of this hit and the other 5 reaches the health, which
    // starts the particle.
    base->DoDamage(10.0f, nullptr, &enemies, nullptr, {}, false);
    EXPECT_TRUE(UnderAttack());
    app->Advance(0.5f);
    // Moves the stop back to one second after this hit. Had the first hit's stop remained in
    // force, the particle would be off at the check below.
    base->DoDamage(10.0f, nullptr, &enemies, nullptr, {}, false);
    // Real time: a paused game does not hold it.
    engine::Time::SetTimeScale(0.0f);
    app->Advance(1.0f - kStep);
    EXPECT_TRUE(UnderAttack());
    app->Step(kStep);
    EXPECT_FALSE(UnderAttack());
    // The time scale is static state, so it is put back before the test ends.
    engine::Time::SetTimeScale(1.0f);
}

// The heal is the smaller of 40% of the maximum and the health that is missing. With a maximum of
// 100, a base at 30 gains 40 and one at 90 gains 10. At full health nothing happens: no notice and
// no pickup.
TEST_F(PlayerHealthTest, TheHealCardHealsUpToFortyPercentOfTheMaximumWithPickups) {
    struct Row {
        float health;
        float healed;
    };
    for (const Row row : {Row{90.0f, 10.0f}, Row{30.0f, 40.0f}, Row{100.0f, 0.0f}}) {
        SCOPED_TRACE(row.health);
        Reset(row.health, 0.0f);
        pickupsMade = 0;
        engine::Random::Seed(11u);
        // A second generator with the same seed predicts the base's draw. This holds as long as
        // the number of pickups is the first value drawn after seeding; an earlier draw in the
        // base would break the expected counts.
        engine::RandomGenerator draws(11u);

        healSkill.OnSelected.Raise(healCard);
        // Leaves ample time for the pickups to be spawned before they are counted; the healing
        // itself does not wait for them.
        app->Advance(15.0f);

        EXPECT_EQ(base->CurrentBaseHealth(), row.health + row.healed);
        if (row.healed == 0.0f) {
            EXPECT_TRUE(notices.empty());
            EXPECT_EQ(pickupsMade, 0);
        } else {
            EXPECT_EQ(notices, (std::vector<std::string>{"update"}));
            // For a heal of 40 the draw lies between 20 and 40 and is rounded down to a whole
            // number of coins.
            EXPECT_EQ(pickupsMade,
                      static_cast<int>(std::floor(draws.Range(0.5f * row.healed, row.healed))));
        }
    }
    // A card of another skill raised through this skill's notice is not this skill's card.
    Reset(50.0f, 0.0f);
    // Both mismatches are tried: a foreign card on the heal skill's event, and the heal card on
    // the other skill's event. Neither may change the health or the maximum.
    healSkill.OnSelected.Raise(otherCard);
    maxHealthSkill.OnSelected.Raise(healCard);
    EXPECT_EQ(base->CurrentBaseHealth(), 50.0f);
    EXPECT_EQ(base->TotalBaseHealth(), 100.0f);
}

// The gain is a fifth of the old maximum, rounded up, and is added to both maximum and current
// health. For 100 it is 20, so 60 health becomes 80; for 101 it is 20.2, rounded up to 21, so 101
// becomes 122.
TEST_F(PlayerHealthTest, TheMaximumHealthCardAddsAFifthRoundedUpAndHealsIt) {
    struct Row {
        float maximum;
        float health;
        float maximumAfter;
        float healthAfter;
    };
    for (const Row row : {Row{100.0f, 60.0f, 120.0f, 80.0f}, Row{101.0f, 101.0f, 122.0f, 122.0f}}) {
        SCOPED_TRACE(row.maximum);
        Reset(100.0f, 0.0f);
        base->SetStartHealth(row.maximum);
        base->SetCurrentHealth(row.health);
        pickupsMade = 0;
        engine::Random::Seed(12u);
        engine::RandomGenerator draws(12u);
        const float gain = row.maximumAfter - row.maximum;

        maxHealthSkill.OnSelected.Raise(maxHealthCard);
        app->Advance(15.0f);

        EXPECT_EQ(base->TotalBaseHealth(), row.maximumAfter);
        // The armour's maximum grows along with that of the health.
        EXPECT_EQ(base->TotalArmorHealth(), row.maximumAfter);
        EXPECT_EQ(base->CurrentBaseHealth(), row.healthAfter);
        EXPECT_EQ(pickupsMade, static_cast<int>(std::floor(draws.Range(0.5f * gain, gain))));
    }
}

TEST_F(PlayerHealthTest, ADisabledBaseHearsNoCardAndNoWave) {
    Reset(50.0f, 0.0f);
    base->SetEnabled(false);
    healSkill.OnSelected.Raise(healCard);
    maxHealthSkill.OnSelected.Raise(maxHealthCard);
    bus().Fire<CombatSignals::WaveSpawned>();
    EXPECT_EQ(base->CurrentBaseHealth(), 50.0f);
    EXPECT_EQ(base->TotalBaseHealth(), 100.0f);
    EXPECT_FALSE(base->colliderObject->active());
    // Enabling subscribes again without catching up on what was missed: the card raised next heals
    // 40 from 50 to 90, and the maximum is still 100.
    base->SetEnabled(true);
    healSkill.OnSelected.Raise(healCard);
    EXPECT_EQ(base->CurrentBaseHealth(), 90.0f);
}

TEST_F(PlayerHealthTest, TheColliderIsOnOnlyWhileAWaveRuns) {
    EXPECT_FALSE(base->colliderObject->active());
    bus().Fire<CombatSignals::WaveSpawned>();
    EXPECT_TRUE(base->colliderObject->active());
    bus().Fire(CombatSignals::WaveCompleted{});
    EXPECT_FALSE(base->colliderObject->active());
    // The collider is already off here; the signal must not switch it back on.
    bus().Fire<CombatSignals::LevelFailed>();
    EXPECT_FALSE(base->colliderObject->active());

    // Without a collider object the waves change nothing.
    base->colliderObject = nullptr;
    bus().Fire<CombatSignals::WaveSpawned>();
    EXPECT_TRUE(Problems().empty());
}

TEST_F(PlayerHealthTest, HalfASecondAfterTheStartTheViewsAreToldOnceMore) {
    // The start ran in the loading frame; the notice comes one frame of 0.25 s later.
    EXPECT_TRUE(notices.empty());
    app->Step(kStep);
    EXPECT_EQ(notices, (std::vector<std::string>{"update"}));
    app->Advance(2.0f);
    // Two more seconds bring no further notice, so the delayed call runs once and does not repeat.
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(base->CurrentArmorHealth(), 0.0f);
}

class FullArmourTest : public PlayerHealthTest {
protected:
    void SetUp() override {
        fillArmor = true;
        LoadBase();
    }
};

TEST_F(FullArmourTest, TheBaseCanStartWithFullArmour) {
    // Read straight after loading, because Reset would overwrite the armour that the start filled
    // in.
    EXPECT_EQ(base->CurrentArmorHealth(), 100.0f);
    EXPECT_EQ(base->CurrentNormalizedArmor(), 1.0f);
}

TEST_F(PlayerHealthTest, TheSettersClampAndNotifyAndNoRatioDividesByZero) {
    Reset(100.0f, 0.0f);
    base->SetCurrentArmorHealth(150.0f);
    EXPECT_EQ(base->CurrentArmorHealth(), 100.0f);
    base->SetCurrentArmorHealth(25.0f);
    EXPECT_EQ(base->CurrentNormalizedArmor(), 0.25f);
    base->SetCurrentArmorHealth(-5.0f);
    EXPECT_EQ(base->CurrentArmorHealth(), 0.0f);
    base->SetCurrentArmorHealth(std::numeric_limits<float>::quiet_NaN());
    base->SetCurrentBaseHealth(std::numeric_limits<float>::infinity());
    EXPECT_EQ(base->CurrentArmorHealth(), 0.0f);
    EXPECT_EQ(base->CurrentBaseHealth(), 100.0f);
    // Three notices for five calls: the finite armour values notify even when clamped, while NaN
    // and infinity are dropped without changing anything or telling anyone.
    EXPECT_EQ(notices, (std::vector<std::string>{"update", "update", "update"}));

    int healthUpdates = 0;
    base->OnHealthUpdate.Add([&] { ++healthUpdates; });
    base->SetCurrentBaseHealth(140.0f);
    EXPECT_EQ(base->CurrentBaseHealth(), 100.0f);
    base->SetCurrentBaseHealth(40.0f);
    EXPECT_EQ(base->CurrentNormalizedHealth(), 0.4f);
    // Lowering the maximum does not pull the current health down with it: 40 stays above a maximum
    // of 20. It still counts as a health update, the third after the two setter calls.
    base->SetTotalBaseHealth(20.0f);  // only the maximum
    EXPECT_EQ(base->CurrentBaseHealth(), 40.0f);
    EXPECT_EQ(healthUpdates, 3);

    // With a maximum of zero both ratios must come out as 0, not as NaN or infinity.
    base->SetStartHealth(0.0f);
    base->SetCurrentArmorHealth(10.0f);
    EXPECT_EQ(base->CurrentNormalizedHealth(), 0.0f);
    EXPECT_EQ(base->CurrentNormalizedArmor(), 0.0f);
    EXPECT_EQ(base->ArmorIcon(), &armorIcon);
}

// Reset is left out on purpose, since its step would let the start notice fire before the base is
// destroyed.
TEST_F(PlayerHealthTest, NoDelayedCallOfTheBaseOutlivesIt) {
    // The start notice and the particle's stop are both pending when the base goes.
    base->DoDamage(10.0f, nullptr, &enemies, nullptr, {}, false);
    engine::Ref<engine::ParticleSystem> particle = base->underAttackParticle;
    engine::Destroy(&base->sceneObject());
    app->Step(0.0625f);  // gone before the start notice is due
    // The Ref turns empty once its target is gone, which proves that the child particle went with
    // the base.
    EXPECT_FALSE(particle);
    app->Advance(2.0f);
    // Both entries come from the hit itself; a start notice that outlived the base would add a
    // second "update".
    EXPECT_EQ(notices, (std::vector<std::string>{"player damaged", "update"}));
    EXPECT_TRUE(Problems().empty());
}

// One shared element is enough: stone is not the player's, but spark is. An empty list matches
// nothing.
TEST_F(PlayerHealthTest, TheBaseKnowsWhichElementsThePlayerAttacksWith) {
    EXPECT_TRUE(base->HasAttackElement({&stone, &spark}));
    EXPECT_FALSE(base->HasAttackElement({&stone}));
    EXPECT_FALSE(base->HasAttackElement({}));
}

TEST_F(PlayerHealthTest, AHugeHitShowsItsWholeNumberWithoutOverflow) {
    Reset(100.0f, 0.0f);
    base->DoDamage(1e20f, nullptr, &enemies, nullptr, {}, false);
    ASSERT_EQ(popups.size(), 1u);
    // The float nearest to 1e20 is exactly this number. It is too large for a 64-bit integer, so
    // the text cannot be made by casting the damage to one.
    EXPECT_EQ(popups[0].text, "-100000002004087734272");
    EXPECT_EQ(base->CurrentBaseHealth(), 0.0f);
}

}  // namespace
