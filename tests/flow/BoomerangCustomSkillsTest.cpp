// The boomerang's whirl cards: every Nth boomerang attack writes a bounce-back of 1, the others
// 0; both cards feed one N; the stat goes back when the battle ends.

#include <gtest/gtest.h>

#include <string>

#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/PlayerHealth.hpp"
#include "combat/weapons/BoomerangAttacker.hpp"
#include "flow/BoomerangCustomSkills.hpp"
#include "flow/SkillStatLedger.hpp"
#include "framework/stats/Stat.hpp"
#include "tests/flow/SkillTestScene.hpp"

namespace {

using skill_test::Describe;
using skill_test::kStep;
using skill_test::SkillSceneFixture;

// The boomerang attacker as its item holder leaves it; only its notices matter here.
class HeldBoomerang : public BoomerangAttacker {
public:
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

struct TestStat : Stat {
    explicit TestStat(float value) { defaultValue = currentValue = value; }
};

class BoomerangCustomSkillsTest : public SkillSceneFixture {
protected:
    BoomerangCustomSkillsTest() {
        Describe(whirl, "Whirl", true, 10);
        Describe(whirl2, "Whirl2", true, 10);
        boomerangType.name = "Boomerang";
        otherType.name = "Other";
        boomerangItem.itemType = &boomerangType;
        otherItem.itemType = &otherType;
        extraBindings = [](engine::Context& c) {
            c.Bind<PlayerHealth>().FromHierarchy();
            c.Bind<ItemsCombatManager>().FromHierarchy();
            c.Bind<AttackerBase>().FromSibling();
            c.Bind<ItemAttackerDataHolder>().FromSibling();
        };
    }
    // The scene listens to the assets below; it ends before they do.
    ~BoomerangCustomSkillsTest() override { app.reset(); }

    // The pool with both cards, a dormant boomerang fighting for the boomerang item, and the
    // card effect, enabled unless asked.
    void Build(bool enabled = true) {
        Load([&](engine::Scene& scene) {
            engine::SceneObject& dormant = scene.CreateObject("Dormant");
            dormant.SetActive(false);
            dormant.AddComponent<QuietItems>();
            dormant.AddComponent<QuietBase>();
            card = &AddCard(whirl);
            card2 = &AddCard(whirl2);
            engine::SceneObject& weapon = scene.CreateObject("Boomerang");
            weapon.SetActive(false);
            boomerang = &weapon.AddComponent<HeldBoomerang>();
            weapon.AddComponent<ItemAttackerDataHolder>();
            effects = &scene.CreateObject("Effects");
            effects->SetActive(enabled);
            effect = &effects->AddComponent<BoomerangCustomSkills>();
            effect->boomerangAttacker = engine::Ref<BoomerangAttacker>(*boomerang);
            effect->boomrangeBagItemTypeData = &boomerangType;
            effect->whirlEffectSkillData = &whirl;
            effect->whirlEffectSkillData2 = &whirl2;
            effect->bounceBackStat = &bounceBack;
        });
        Arm(boomerangItem);
    }
    void Arm(const BagItemData& item) {
        auto* holder = boomerang->sceneObject().GetComponent<ItemAttackerDataHolder>();
        holder->Init(&item, nullptr, nullptr);
        boomerang->Hold(*holder);
    }
    // The bounce-back value after each of `count` attacks.
    std::string Attacks(int count) {
        std::string pattern;
        for (int i = 0; i < count; ++i) {
            boomerang->OnAttacked.Raise();
            pattern += std::to_string(static_cast<int>(bounceBack.currentValue));
        }
        return pattern;
    }
    void EndBattle() {
        app->scenes().Register("Menu", [](engine::Scene&) {});
        app->scenes().LoadSceneAsync("Menu");
        app->Step(kStep);
        app->Step(kStep);
        ASSERT_EQ(app->scenes().activeScene()->name(), "Menu");
    }

    SkillData whirl, whirl2;
    BagItemTypeData boomerangType, otherType;
    BagItemData boomerangItem, otherItem;
    TestStat bounceBack{7.0f};

    SkillCard* card = nullptr;
    SkillCard* card2 = nullptr;
    HeldBoomerang* boomerang = nullptr;
    engine::SceneObject* effects = nullptr;
    BoomerangCustomSkills* effect = nullptr;
};

TEST_F(BoomerangCustomSkillsTest, EveryNthAttackWritesOneAndEachFurtherPickOfEitherCardLowersN) {
    Build();
    // Not picked yet: nothing is written.
    boomerang->OnAttacked.Raise();
    EXPECT_EQ(bounceBack.currentValue, 7.0f);

    card->Select();
    EXPECT_EQ(effect->RequiredAttackCountForWhirl(), 3);
    EXPECT_EQ(Attacks(6), "001001");
    // A pick restarts the count; the second card feeds the same N.
    boomerang->OnAttacked.Raise();
    card2->Select();
    EXPECT_EQ(effect->BoomerangAttackCounter(), 0);
    EXPECT_EQ(effect->RequiredAttackCountForWhirl(), 2);
    EXPECT_EQ(Attacks(4), "0101");
    card->Select();
    EXPECT_EQ(Attacks(3), "111");
    card2->Select();
    card->Select();
    EXPECT_EQ(effect->RequiredAttackCountForWhirl(), -1);
    EXPECT_EQ(Attacks(3), "111");
    EXPECT_TRUE(Problems().empty());
}

// The second card alone also starts the effect; attacks made for another item on the same
// object count nothing and write nothing.
TEST_F(BoomerangCustomSkillsTest, OnlyTheBoomerangItemsAttacksCount) {
    Build();
    card2->Select();
    EXPECT_TRUE(effect->IsWhirlEffectFeatureActive());
    EXPECT_EQ(Attacks(2), "00");
    Arm(otherItem);
    bounceBack.currentValue = 7.0f;
    EXPECT_EQ(Attacks(4), "7777");
    Arm(boomerangItem);
    EXPECT_EQ(Attacks(1), "1");
}

// Enabled after the picks, as in a resumed battle: only the first card tells that the effect
// is active. While disabled it hears neither the cards nor the attacker.
TEST_F(BoomerangCustomSkillsTest, TakesTheFirstCardFromThePoolWhenEnabledAndHearsNothingOff) {
    Build(false);
    card2->Select();
    effects->SetActive(true);
    EXPECT_FALSE(effect->IsWhirlEffectFeatureActive());
    effects->SetActive(false);
    card->Select();
    effects->SetActive(true);
    EXPECT_TRUE(effect->IsWhirlSkillSelected());
    EXPECT_TRUE(effect->IsWhirlEffectFeatureActive());
    EXPECT_EQ(effect->RequiredAttackCountForWhirl(), 3);
    // On and off again: still one handler each.
    effects->SetActive(false);
    effects->SetActive(true);
    EXPECT_EQ(Attacks(3), "001");
    effects->SetActive(false);
    bounceBack.currentValue = 7.0f;
    card->Select();
    EXPECT_EQ(Attacks(3), "777");
    EXPECT_EQ(effect->RequiredAttackCountForWhirl(), 3);
    EXPECT_TRUE(whirl.OnSelected.Empty());
    EXPECT_TRUE(whirl2.OnSelected.Empty());
}

// The bounce written in one battle is not left for the next: the stat goes back to its value
// from before, without an update notice along the way.
TEST_F(BoomerangCustomSkillsTest, TheBounceBackStatReturnsWhenTheBattleEnds) {
    Build();
    int updates = 0;
    bounceBack.OnUpdate.Add([&](Stat*) { ++updates; });
    card->Select();
    EXPECT_EQ(Attacks(3), "001");
    EndBattle();
    EXPECT_EQ(bounceBack.currentValue, 7.0f);
    EXPECT_EQ(SkillStatLedger::Count(), 0);
    EXPECT_EQ(updates, 0);
}

}  // namespace
