/*
 * Checks three target pickers against one small battle scene: one that orders candidates by
 * distance, one that shuffles them and one that returns the attacker itself. SetUp places the
 * candidates and destroys one of them, keeping references taken beforehand. Each test turns a list
 * of names into references, runs a picker and compares the names that come out, including the
 * cases of an absent list or player.
 */
#include "combat/AttackTargetBase.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "combat/ClosestAttackerTarget.hpp"
#include "combat/RandomAttackerTarget.hpp"
#include "combat/SelfAttackerTarget.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "tests/combat/CombatSceneFixture.hpp"
#include "tests/combat/TargetingTestSupport.hpp"

namespace {

using combat_test::CombatSceneFixture;
using engine::Vector3;
using targeting_test::Names;
using Lines = std::vector<std::string>;

class AttackTargetTest : public CombatSceneFixture {
protected:
    void SetUp() override {
        LoadBattle();
        player = &Spawn("player");
        // Off the world origin on purpose of the tie: measured from the origin, near2b would be
        // closer than near2a, and rows that expect near2a first would fail.
        player->transform().SetPosition({1.0f, 1.0f, 1.0f});
        // Around the player: one at distance 5 and two at distance 2.
        Place("far5", {6.0f, 1.0f, 1.0f});
        Place("near2a", {1.0f, 3.0f, 1.0f});
        Place("near2b", {1.0f, 1.0f, -1.0f});
        // At distance 1 this would lead the closest-first order if destroyed entries were kept.
        Place("gone", {1.0f, 1.0f, 2.0f});
        engine::Destroy(&byName["gone"]->sceneObject());
        app->Step(combat_test::kStep);
        byName["player"] = engine::Ref<Damageable>(player);
    }
    void Place(const std::string& name, Vector3 at) {
        Damageable& d = Spawn(name);
        d.transform().SetPosition(at);
        byName[name] = engine::Ref<Damageable>(d);
    }
    // "gone" stands for a destroyed entry.
    DamageableList List(const Lines& names) {
        DamageableList list;
        // at() throws for an unknown name, so a misspelt row fails instead of adding an empty
        // reference.
        for (const std::string& name : names) list.push_back(byName.at(name));
        return list;
    }

    Damageable* player = nullptr;
    // Refs taken while everything was alive, so "gone" reads as destroyed.
    std::map<std::string, engine::Ref<Damageable>> byName;
    ClosestAttackerTarget closest;
    RandomAttackerTarget random;
    SelfAttackerTarget self;
};

TEST_F(AttackTargetTest, ClosestOrdersByDistanceKeepingTiesInInputOrderWithoutThePlayer) {
    struct Row {
        Lines input;
        Lines expected;
    };
    // The third row drops the player although it is listed twice. The fourth lists far5 and near2b
    // twice: each comes out once, and near2b stays ahead of near2a because its first occurrence is
    // earlier. The last row still answers true, with an empty result.
    const Row rows[] = {
        {{"far5", "near2a", "near2b"}, {"near2a", "near2b", "far5"}},
        {{"near2b", "far5", "near2a"}, {"near2b", "near2a", "far5"}},
        {{"player", "far5", "player", "near2a"}, {"near2a", "far5"}},
        {{"far5", "near2b", "far5", "near2b", "near2a"}, {"near2b", "near2a", "far5"}},
        {{"gone", "far5", "gone"}, {"far5"}},
        {{}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.input));
        const DamageableList input = List(row.input);
        DamageableList result{player};  // emptied first
        EXPECT_TRUE(closest.GetDamageableTarget(player, &input, result));
        EXPECT_EQ(Names(result), row.expected);
        EXPECT_EQ(input, List(row.input));  // the caller's list is not changed
    }
}

TEST_F(AttackTargetTest, ClosestAnswersNothingForAMissingListOrPlayer) {
    const DamageableList input = List({"far5"});
    // Starts filled, so the first empty check shows that the failing path clears the result too.
    DamageableList result = List({"near2a"});
    EXPECT_FALSE(closest.GetDamageableTarget(player, nullptr, result));
    EXPECT_TRUE(result.empty());
    EXPECT_FALSE(closest.GetDamageableTarget(nullptr, &input, result));
    EXPECT_TRUE(result.empty());
    EXPECT_EQ(closest.GetDamageableTarget(player, nullptr), std::nullopt);
    ASSERT_TRUE(closest.GetDamageableTarget(player, &input).has_value());
    EXPECT_EQ(Names(*closest.GetDamageableTarget(player, &input)), (Lines{"far5"}));
}

TEST_F(AttackTargetTest, RandomShufflesEveryCandidateByOneUniformKeyEach) {
    // Holds a destroyed entry, the player and a duplicate, because this picker filters none of
    // them out.
    const Lines names{"near2a", "gone", "player", "far5", "near2b", "far5"};
    const DamageableList input = List(names);
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        // The same draws the picker makes: one key per candidate, in input order.
        engine::Random::Seed(seed);
        std::vector<float> keys;
        for (std::size_t i = 0; i < names.size(); ++i) keys.push_back(engine::Random::Value());
        std::vector<std::size_t> order(names.size());
        // Positions are sorted, not names: far5 occurs twice and each occurrence has its own key.
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        Lines expected;
        for (std::size_t i : order) expected.push_back(names[i] == "gone" ? "<gone>" : names[i]);

        // Rewinds the generator, so the picker draws the same numbers the expected order was built
        // from.
        engine::Random::Seed(seed);
        DamageableList result;
        EXPECT_TRUE(random.GetDamageableTarget(player, &input, result));
        EXPECT_EQ(Names(result), expected);
    }
}

TEST_F(AttackTargetTest, RandomAndSelfTreatAMissingListAsEmpty) {
    DamageableList result = List({"far5"});
    // Unlike the closest picker, this one answers true for an absent list, and still clears the
    // old entry.
    EXPECT_TRUE(random.GetDamageableTarget(player, nullptr, result));
    EXPECT_TRUE(result.empty());
    ASSERT_TRUE(random.GetDamageableTarget(player, nullptr).has_value());

    struct Row {
        const char* name;
        bool missingList;
        Lines input;
    };
    const Row rows[] = {
        {"empty list", false, {}},
        {"missing list", true, {}},
        {"other candidates", false, {"far5", "near2a"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DamageableList input = List(row.input);
        // The result is carried from row to row without clearing, so each call must replace what
        // the last one left.
        EXPECT_TRUE(self.GetDamageableTarget(player, row.missingList ? nullptr : &input, result));
        EXPECT_EQ(Names(result), (Lines{"player"}));
    }
    // Without a player no missing target is handed on.
    EXPECT_TRUE(self.GetDamageableTarget(nullptr, nullptr, result));
    // The player from the last row was still in the result, so this also shows the clearing.
    EXPECT_TRUE(result.empty());
}

}  // namespace
