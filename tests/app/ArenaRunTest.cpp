/*
 * Runs the whole game host inside the test process and judges a battle by the text it prints. A
 * test may first write a save with Reach, then calls Play for one level and searches the returned
 * output, with Waves turning the wave lines into numbers. Two of the tests also hand Play a hook
 * that works on the live battle scene, one to count hits on its own and one to remove the weapons.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Host.hpp"
#include "battle/units/CombatUnit.hpp"
#include "combat/DamageType.hpp"
#include "combat/Damageable.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "content/GameScenes.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/save/SaveStore.hpp"
#include "flow/SkillCard.hpp"
#include "flow/SkillData.hpp"
#include "flow/SkillSelection.hpp"
#include "flow/SkillSelectionVisual.hpp"

namespace {

namespace fs = std::filesystem;

// The arena level (the world's second) played to its end by the autoplayer with seed 1, from a
// save folder of its own that has reached it.
class ArenaRunTest : public ::testing::Test {
protected:
    // The test's name and the process id keep tests running side by side out of each other's
    // saves; whatever an earlier run left under the same name is removed first.
    ArenaRunTest() {
        folder = fs::temp_directory_path() /
                 ("sparkward-arena-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    // The default store is reset as well, so that the next test does not go on with one opened on
    // this folder.
    ~ArenaRunTest() override {
        fs::remove_all(folder);
        engine::SaveStore::ResetDefault();
    }

    // Must come before Play, which reads the folder. "Level" counts from 0 and "Progression" from
    // 1: Reach(2) writes 1 and 2.
    void Reach(int level) {
        std::ofstream save(folder / "save.json");
        save << R"({"World": {"type": "int", "value": 0}, "Level": {"type": "int", "value": )"
             << level - 1 << R"(}, "Progression": {"type": "int", "value": )" << level << "}}\n";
    }

    // Returns what the host printed to its normal output. A non-zero result or an "[error]" in the
    // other stream fails the test but does not stop it, so the caller's checks still run.
    std::string Play(std::function<void(engine::Application&)> afterFrame = {}) {
        Options options;
        options.levels = 1;
        options.seed = 1;
        options.saveDir = folder;
        options.verbosity = Options::Verbosity::Normal;
        HostSettings settings;
        settings.levelBudgetSeconds = 15.0f * 60.0f;
        settings.afterFrame = std::move(afterFrame);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunHost(options, out, err, settings), 0) << err.str();
        EXPECT_EQ(err.str().find("[error]"), std::string::npos) << err.str();
        return out.str();
    }

    // Each wave line's enemies defeated, weapon hits and critical hits.
    struct Wave {
        int defeated;
        int hits;
        int critical;
    };
    // A line such as "  wave 1: enemies 9 spawned, 8 defeated; ...; weapon hits 20 (3 critical)"
    // gives {8, 20, 3}. Lines without the weapon part do not match and add no entry, so the size
    // of the result is itself worth checking.
    static std::vector<Wave> Waves(const std::string& out) {
        static const std::regex line(
            R"(  wave \d+[^:]*: enemies \d+ spawned, (\d+) defeated;.*; weapon hits (\d+) \((\d+) critical\)\n)");
        std::vector<Wave> waves;
        for (auto it = std::sregex_iterator(out.begin(), out.end(), line);
             it != std::sregex_iterator(); ++it)
            waves.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3])});
        return waves;
    }

    fs::path folder;
};

// With its weapons the base holds: every enemy of every wave falls to them, and the account
// counts their hits, critical ones among them. Dealt a weapon's card, the autoplayer takes it.
TEST_F(ArenaRunTest, TheWeaponsHoldTheBaseToTheLastWave) {
    Reach(2);
    std::size_t picks = 0;
    bool weaponDealt = false;
    int weaponDeals = 0;
    int weaponPicks = 0;
    // A card counts as a weapon's when its skill data names a bag item type.
    const auto isWeaponCard = [](const SkillCard* card) {
        return card && card->SkillData() && card->SkillData()->bagItemTypeData;
    };
    // The enemies' hits as counted here, every enemy looked for every frame.
    std::vector<std::pair<engine::Ref<Damageable>, engine::ScopedConnection>> watched;
    std::vector<Damageable*> found;
    int hits = 0;
    int criticalHits = 0;
    const std::string out = Play([&](engine::Application& app) {
        engine::Scene* scene = app.scenes().activeScene();
        if (!scene || scene->name() != scene_names::Battle) return;
        found.clear();
        scene->FindComponents(found, false);
        for (Damageable* enemy : found) {
            const CombatUnit* unit = enemy->GetComponent<CombatUnit>();
            if (!unit || unit->IsPlayerUnit()) continue;
            // The hook meets the same enemy again in later frames; a second connection would count
            // each of its hits twice.
            if (std::any_of(watched.begin(), watched.end(),
                            [enemy](const auto& entry) { return entry.first.Get() == enemy; }))
                continue;
            // The connection is stored in the outer list because a scoped one ends with its owner,
            // and counting has to go on after this frame.
            watched.emplace_back(
                enemy, enemy->OnDamaged.Connect(
                           [&](Damageable*, const DamageType* type, const TeamData*, float) {
                               ++hits;
                               if (type && type->name == "Critical") ++criticalHits;
                           }));
        }
        auto* visual = scene->FindComponent<SkillSelectionVisual>();
        auto* pool = scene->FindComponent<SkillSelection>();
        if (!visual || !pool) return;
        // An empty list leaves the flag as it was: the cards may already be gone in the frame
        // where the pick shows up.
        if (!visual->ActiveSkillCards().empty()) {
            weaponDealt = false;
            for (const auto& card : visual->ActiveSkillCards())
                weaponDealt = weaponDealt || isWeaponCard(card.Get());
        }
        // A longer list of selected cards means a pick since the last look. The flag is then
        // cleared, so that one deal is not counted for two picks.
        if (pool->SelectedCards().size() > picks) {
            picks = pool->SelectedCards().size();
            if (weaponDealt) {
                ++weaponDeals;
                if (isWeaponCard(pool->SelectedCards().back().Get())) ++weaponPicks;
            }
            weaponDealt = false;
        }
    });
    // Without this check the next one would also pass at 0 picks of 0 deals.
    EXPECT_GT(weaponDeals, 0);
    EXPECT_EQ(weaponPicks, weaponDeals);
    EXPECT_NE(out.find("Level 2: won\n"), std::string::npos) << out;
    const std::vector<Wave> waves = Waves(out);
    ASSERT_EQ(waves.size(), 4u) << out;
    int reportedHits = 0;
    int reportedCritical = 0;
    for (const Wave& wave : waves) {
        EXPECT_GT(wave.defeated, 0) << out;
        // Every enemy that fell was hit at least once.
        EXPECT_GE(wave.hits, wave.defeated) << out;
        reportedHits += wave.hits;
        reportedCritical += wave.critical;
    }
    // The account's sums over all waves must equal the hook's own count, so a hit lost or counted
    // twice on either side shows up here.
    EXPECT_EQ(reportedHits, hits) << out;
    EXPECT_EQ(reportedCritical, criticalHits) << out;
    EXPECT_GT(criticalHits, 0) << out;
}

// Without them nothing stops the enemies: the base falls in the arena, and no hit is counted.
TEST_F(ArenaRunTest, WithoutItsWeaponsTheBaseFalls) {
    Reach(2);
    std::vector<ItemAttackerDataHolder*> holders;
    int disarmed = 0;
    const std::string out = Play([&](engine::Application& app) {
        engine::Scene* scene = app.scenes().activeScene();
        if (!scene || scene->name() != scene_names::Battle) return;
        holders.clear();
        scene->FindComponents(holders, true);
        for (ItemAttackerDataHolder* holder : holders) {
            // A holder already marked for destruction can still be found; skipping it keeps the
            // count at one for each weapon.
            if (holder->sceneObject().IsPendingDestroy()) continue;
            engine::Destroy(&holder->sceneObject());
            ++disarmed;
        }
    });
    // Every weapon of the rack, each once.
    EXPECT_EQ(disarmed, 14);
    EXPECT_NE(out.find("Level 2: lost\n"), std::string::npos) << out;
    const std::vector<Wave> waves = Waves(out);
    // With no wave lines the loop below would pass without checking anything.
    ASSERT_FALSE(waves.empty()) << out;
    for (const Wave& wave : waves) {
        EXPECT_EQ(wave.defeated, 0) << out;
        EXPECT_EQ(wave.hits, 0) << out;
    }
}

// A lane level's account has no weapon hits: its wave lines end with the board's counts.
TEST_F(ArenaRunTest, LaneLevelsCountNoWeaponHits) {
    // Reach is not called, so the host starts from an empty folder and plays level 1.
    const std::string out = Play();
    ASSERT_NE(out.find("Level 1: won\n"), std::string::npos) << out;
    // Shows that the wave account was printed, so the missing "weapon hits" below is not just a
    // missing account.
    EXPECT_NE(out.find("  wave 1: "), std::string::npos) << out;
    EXPECT_EQ(out.find("weapon hits"), std::string::npos) << out;
}

}  // namespace
