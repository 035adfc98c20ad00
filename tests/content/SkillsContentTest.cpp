#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/GameContent.hpp"
#include "content/SkillsContent.hpp"
#include "flow/SkillCard.hpp"
#include "flow/SkillCardVisual.hpp"
#include "flow/SkillData.hpp"
#include "flow/SkillSelectRangeStatChange.hpp"
#include "flow/SkillSelectStatChange.hpp"
#include "flow/SkillSelectStatChangeForAllItems.hpp"
#include "framework/stats/Stat.hpp"
#include "tests/flow/SkillTestScene.hpp"

namespace {

using engine::SceneObject;

// The content's cards in the skill scene of the flow tests.
class SkillsContentTest : public skill_test::SkillSceneFixture {
protected:
    // The scene goes before the content it refers to.
    ~SkillsContentTest() override { app.reset(); }

    // Builds every card of the content resting inactive under the pool, as the battle keeps
    // them, and loads the scene.
    void LoadContentCards() {
        Load([this](engine::Scene&) {
            for (const engine::ObjectTemplate* card : content->skillCards) {
                SceneObject& object = cardsRoot->sceneObject().CreateChild(card->name);
                object.SetActive(false);
                card->build(object);
                cards.push_back(object.GetComponent<SkillCard>());
                if (cards.back()) pool->skillCards.emplace_back(*cards.back());
            }
        });
    }
    float Value(const std::string& name) {
        const Stat* stat = content->assets.Find<Stat>(name);
        EXPECT_NE(stat, nullptr) << name;
        return stat ? stat->CurrentValue() : 0.0f;
    }

    std::unique_ptr<GameContent> content = GameContent::Make();
    std::vector<SkillCard*> cards;
};

TEST_F(SkillsContentTest, EveryTemplateBuildsACardOfItsOwnSkillWithAFaceThatPicksIt) {
    LoadContentCards();
    ASSERT_GE(cards.size(), 8u);
    std::set<const SkillData*> skills;
    for (SkillCard* card : cards) {
        ASSERT_NE(card, nullptr);
        const SkillData* skill = card->SkillData();
        ASSERT_NE(skill, nullptr);
        SCOPED_TRACE(skill->name);
        EXPECT_TRUE(skills.insert(skill).second);
        EXPECT_EQ(card->sceneObject().name(), skill->name + " Card");
        EXPECT_FALSE(skill->title.empty());
        EXPECT_FALSE(skill->unlockDescription.empty());
        // Only a card that can be picked again says what a further pick does.
        EXPECT_EQ(skill->stackDescription.empty(), !skill->isStackable);
        EXPECT_NE(skill->skillQuality, nullptr);
        EXPECT_NE(skill->icon, nullptr);
        const SkillCardVisual* face = card->SkillCardVisual();
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->starVisualTemplate, content->starVisual);
        EXPECT_TRUE(face->starVisual);
        EXPECT_TRUE(face->selectButton);
        EXPECT_TRUE(face->titleText && face->descriptionText && face->icon);
    }
    // The base answers these two picks itself.
    for (std::string_view name : {skills_content::HealSkill, skills_content::MaxHealthSkill})
        EXPECT_NE(content->assets.Find<SkillData>(name), nullptr) << name;

    // Dealt on the choice screen, a card is picked by a tap on its face.
    ReachSkillPoint();
    app->Advance(0.6f);
    const skill_test::Cards dealt = Dealt();
    ASSERT_EQ(dealt.size(), 3u);
    EXPECT_TRUE(dealt[1]->SkillCardVisual()->selectButton->Click());
    EXPECT_EQ(dealt[1]->CurrentStackLevel(), 1);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(SkillsContentTest, APickChangesTheStatsItsCardNamesUntilTheBattleEnds) {
    struct Case {
        std::string card;
        std::string stat;
        float before;
        float after;
        std::string untouched;
    };
    const std::vector<Case> cases{
        {"Quick Drill", "Barracks 1 Charge", 4.0f, 3.6f, "Arrow Post 1 Charge"},
        {"Quick Drill", "Zap Coil 4 Charge", 4.096f, 3.6864f, "Mint 1 Charge"},
        {"Quick Drill", "Barracks Charge", 4.0f, 3.6f, "Arrow Post Charge"},
        {"Rapid Fire", "Beam Post 4 Charge", 1.536f, 1.35168f, "Barracks 1 Charge"},
        {"Great Muster", "Barracks 1 Alive Cap", 3.0f, 3.9f, "Barracks 1 Charge"},
        {"Great Muster", "Brute Pit 1 Wave Cap", 3.0f, 3.9f, "Brute Pit 1 Charge"},
        {"Golden Touch", "Mint 1 Coins", 2.0f, 2.5f, "Mint 1 Charge"},
        {"Hard Shell", "Ward 1 Shield", 6.0f, 7.5f, "Ward 1 Charge"},
        {"Brittle Stone", "Stone Wall 1 Wear", 6.0f, 4.2f, "Ward 1 Shield"},
        {"Swift Wards", "Ward 2 Charge", 5.04f, 4.284f, "Ward 2 Shield"},
        {"Frost Aura", "Enemy Speed", 0.0f, -0.08f, "Base Health"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card + " / " + c.stat);
        // One application at a time: the last case's is gone.
        app.reset();
        content = GameContent::Make();
        cards.clear();
        app = std::make_unique<engine::Application>();
        app->SetFrameStep(skill_test::kStep);
        LoadContentCards();
        SkillCard* card = nullptr;
        for (SkillCard* each : cards)
            if (each->SkillData()->name == c.card) card = each;
        ASSERT_NE(card, nullptr);
        const float untouched = Value(c.untouched);
        EXPECT_FLOAT_EQ(Value(c.stat), c.before);
        // Dealt, the card listens to its skill's picks.
        card->sceneObject().SetActive(true);
        card->SkillData()->OnSelected.Raise(card);
        EXPECT_FLOAT_EQ(Value(c.stat), c.after);
        EXPECT_FLOAT_EQ(Value(c.untouched), untouched);
        // The battle's end gives the stat back for the next level.
        app.reset();
        EXPECT_FLOAT_EQ(Value(c.stat), c.before);
    }
}

}  // namespace
