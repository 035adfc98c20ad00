/*
 * Checks how a weapon's aim follows its attacker, how the aimer for an item's level is picked, and
 * how a catapult shows the ball sprite of that level. Weapons are assembled through Build, the
 * item reaches the ItemAttackerDataHolder afterwards, and the outcome is read once a frame has
 * been stepped. Time moves only when a test calls Step or Advance, so expected values belong to
 * known frames. Problems() returns logged messages and is compared exactly, so a new log line in
 * the components can fail a test.
 */
#include "combat/presentation/WeaponAimer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/AttackerBase.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/PlayerHealth.hpp"
#include "combat/presentation/CatapultBallDecider.hpp"
#include "combat/presentation/WeaponAimerSelector.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/combat/CombatSceneFixture.hpp"
#include "tests/combat/TargetingTestSupport.hpp"

namespace {

using combat_test::CombatSceneFixture;
using targeting_test::Build;
using targeting_test::TestItem;
using Lines = std::vector<std::string>;

// Two frames make 0.05 s, the time the aim takes to grow and again to shrink back, so both ends of
// a pulse fall on a frame.
constexpr float kFrame = 0.025f;

// An attacker that attacks along a given direction.
class PointingAttacker : public AttackerBase {
public:
    engine::Vector3 direction;
    engine::Vector3 GetAttackDirection() const override { return direction; }
};

class WeaponAimerTest : public CombatSceneFixture {
protected:
    void SetUp() override {
        LoadBattle();
        app->SetFrameStep(kFrame);
        // The item holders reach for both.
        Spawn<PlayerHealth>("Base");
        Object("Items").AddComponent<ItemsCombatManager>();
    }
    engine::SceneObject& Object(const std::string& name) {
        return app->scenes().activeScene()->CreateObject(name);
    }
};

TEST_F(WeaponAimerTest, TurnsTowardsTheAttackDirectionAndPulsesOnEveryShot) {
    engine::SceneObject& aim = Object("Aim");
    // A start scale other than 1 shows that the pulse is relative: 20 % on 2.0 gives 2.4, where a
    // fixed target of 1.2 would fail.
    aim.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    PointingAttacker* attacker = nullptr;
    Build("Weapon", {}, [&](engine::SceneObject& root) {
        attacker = &root.AddComponent<PointingAttacker>();
        attacker->cooldownStat = nullptr;
        auto& aimer = root.AddComponent<WeaponAimer>();
        aimer.projectileAttacker = *attacker;
        aimer.aimTransform = aim.transform();
    });
    attacker->direction = {1.0f, 0.0f, 0.0f};
    app->Advance(1.0f);
    EXPECT_NEAR(aim.transform().forward().x, 1.0f, 1e-3f);

    // A zero direction keeps the aim where it is.
    attacker->direction = engine::Vector3::zero();
    app->Advance(0.5f);
    EXPECT_NEAR(aim.transform().forward().x, 1.0f, 1e-3f);

    // The second shot must peak at 2.4 again. Growth that built on an already enlarged aim would
    // give 2.4 x 1.2 = 2.88.
    for (int shot = 0; shot < 2; ++shot) {
        SCOPED_TRACE(shot);
        attacker->OnAttacked.Raise();
        app->Advance(0.05f);
        EXPECT_NEAR(aim.transform().localScale().x, 2.4f, 1e-4f) << "20 % larger";
        EXPECT_NEAR(aim.transform().localScale().z, 2.4f, 1e-4f);
        app->Advance(0.05f);
        EXPECT_NEAR(aim.transform().localScale().y, 2.0f, 1e-4f) << "back in as long again";
        app->Advance(0.2f);
    }
}

class WeaponAimerSelectorTest : public WeaponAimerTest {
protected:
    // A weapon with three aimers (levels 1 to 3), each with its muzzle.
    engine::SceneObject& Weapon(const TestItem* item, bool withHolder = true) {
        engine::SceneObject& root = Build("Weapon", {}, [&](engine::SceneObject& object) {
            object.AddComponent<AttackerBase>();
            if (withHolder) object.AddComponent<ItemAttackerDataHolder>();
            auto& selector = object.AddComponent<WeaponAimerSelector>();
            for (int level = 1; level <= 3; ++level) {
                engine::SceneObject& aimerObject = Object("Aimer " + std::to_string(level));
                auto& aimer = aimerObject.AddComponent<WeaponAimer>();
                aimer.muzzlePointTransform = Object("Muzzle " + std::to_string(level)).transform();
                selector.weaponAimers.push_back(aimer);
            }
        });
        // The holder gets its item after Build has returned and before the caller steps a frame;
        // the tests read the selection after that frame. Without a holder the item goes unused.
        if (auto* holder = root.GetComponent<ItemAttackerDataHolder>())
            holder->Init(item, nullptr, nullptr);
        return root;
    }
    // Names of the enabled aimers in list order. The null check comes first because one test
    // destroys an aimer, whose entry in the list then reads as null.
    Lines Enabled(const WeaponAimerSelector& selector) {
        Lines names;
        for (const auto& aimer : selector.weaponAimers)
            if (aimer && aimer->enabled()) names.push_back(aimer->sceneObject().name());
        return names;
    }
};

TEST_F(WeaponAimerSelectorTest, EnablesTheAimerOfTheItemsLevelAndMovesTheMuzzleToIt) {
    TestItem item{"Spear 2", 2};
    engine::SceneObject& weapon = Weapon(&item);
    app->Step(kFrame);
    auto& selector = *weapon.GetComponent<WeaponAimerSelector>();
    EXPECT_EQ(Enabled(selector), Lines{"Aimer 2"});
    ASSERT_NE(weapon.GetComponent<AttackerBase>()->MuzzlePoint(), nullptr);
    EXPECT_EQ(weapon.GetComponent<AttackerBase>()->MuzzlePoint()->sceneObject().name(), "Muzzle 2");

    TestItem levelThree{"Spear 3", 3};
    // Called directly, with no frame in between: the switch and the muzzle move must be complete
    // when the call returns.
    selector.SetActiveWeaponAimer(&levelThree);
    EXPECT_EQ(Enabled(selector), Lines{"Aimer 3"});
    EXPECT_EQ(weapon.GetComponent<AttackerBase>()->MuzzlePoint()->sceneObject().name(), "Muzzle 3");
    EXPECT_TRUE(Problems().empty());
}

TEST_F(WeaponAimerSelectorTest, LogsWhatIsMissing) {
    TestItem item{"Spear 1", 1};
    Weapon(&item, false);
    app->Step(kFrame);
    EXPECT_EQ(Problems(), Lines{"ItemAttackerDataHolder is null"});
    log.Clear();

    engine::SceneObject& weapon = Weapon(&item);
    app->Step(kFrame);
    auto& selector = *weapon.GetComponent<WeaponAimerSelector>();
    // The aimer goes with its object, and the frame lets the destruction finish. Clearing the log
    // after it leaves just the messages of the direct call below.
    engine::Destroy(&selector.weaponAimers[1]->sceneObject());
    app->Step(kFrame);
    log.Clear();
    selector.SetActiveWeaponAimer(nullptr);
    // Three messages for three aimers: the destroyed one is named by its index, between two
    // reports of the absent item. With no item there is no level to choose by, so Aimer 1, enabled
    // earlier for level 1, stays on.
    EXPECT_EQ(Problems(),
              (Lines{"_bagItemData is null", "weaponAimers[1] is null", "_bagItemData is null"}));
    EXPECT_EQ(Enabled(selector), Lines{"Aimer 1"}) << "left as they were";
}

TEST_F(WeaponAimerTest, CatapultBallShowsTheSpriteOfTheItemsLevel) {
    const engine::Sprite original{"original"}, one{"one"}, two{"two"}, three{"three"}, four{"four"};
    struct Row {
        int level;
        std::vector<const engine::Sprite*> balls;
        const engine::Sprite* shown;
    };
    // Level n shows entry n - 1 when the list has one: level 4 of four gives index 3, the last.
    // Level 5 is past the end, level 0 would be index -1, and level 3 of two and level 2 of none
    // find no entry, so the sprite set beforehand stays.
    const Row rows[] = {
        {1, {&one, &two, &three, &four}, &one},
        {4, {&one, &two, &three, &four}, &four},
        {5, {&one, &two, &three, &four}, &original},
        {0, {&one, &two, &three, &four}, &original},
        {3, {&one, &two}, &original},
        {2, {}, &original},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level) + " of " +
                     std::to_string(row.balls.size()));
        TestItem item{"Bomb", row.level};
        engine::SceneObject& weapon = Build("Catapult", {}, [&](engine::SceneObject& object) {
            object.AddComponent<AttackerBase>();
            auto& holder = object.AddComponent<ItemAttackerDataHolder>();
            auto& ball = Object("Ball").AddComponent<engine::SpriteRenderer>();
            ball.sprite = &original;
            auto& decider = object.AddComponent<CatapultBallDecider>();
            decider.levelBasedCatapultBall = ball;
            decider.levelBasedCatapultBalls = row.balls;
            decider.itemAttackerDataHolder = holder;
        });
        weapon.GetComponent<ItemAttackerDataHolder>()->Init(&item, nullptr, nullptr);
        app->Step(kFrame);
        EXPECT_EQ(weapon.GetComponent<CatapultBallDecider>()->levelBasedCatapultBall->sprite,
                  row.shown);
    }
    // A level without a ball is an accepted case and logs nothing.
    EXPECT_TRUE(Problems().empty());
}

}  // namespace
