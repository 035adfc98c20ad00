/*
 * Checks the combat power of a single item type and of a whole deck, then how two labels in a menu
 * scene show it. The calculator tests work on records built by hand, with no scene at all. The
 * label tests bind the same kind of deck's calculator into the scene, change its stats and fire
 * signals on the scene's bus. Records are joined by plain pointers, so a changed stat counts at
 * the next calculation, but a label keeps its old text until a signal it listens to arrives.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "board/ShapeData.hpp"
#include "combat/SelfAttackerTarget.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/composition/MainMenuInstaller.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/stats/Stat.hpp"
#include "meta/progress/CpCalculator.hpp"
#include "meta/progress/ItemsCollectionView.hpp"
#include "meta/progress/PlayerCombatPowerView.hpp"
#include "tests/meta/MenuTestSupport.hpp"

namespace {

ShapeData Shape(int columns, int rows) {
    ShapeData shape;
    shape.columns = columns;
    shape.rows = rows;
    // Columns and rows are set first, so that the board is created with its size already known.
    shape.CreateNewBoard();
    return shape;
}

// An item type whose stats are (first, second); the stats live in the case.
struct PowerCase {
    // Printed when the case fails, to tell which row it was.
    std::string what;
    // May hold fewer than two values; such a type has no power.
    std::vector<float> stats;
    // Points at a shape local to the test; null stands for a type without one.
    const ShapeData* shape;
    bool selfTarget = false;
    float cpMultiplier = 1.0f;
    float expected = 0.0f;
};

TEST(CpCalculatorTest, AnItemsPowerIsItsSecondStatOverItsFirstPerShapeSide) {
    const ShapeData one = Shape(1, 1);
    const ShapeData wide = Shape(3, 1);
    const ShapeData square = Shape(2, 2);
    // The plain case is 50 / 2 x 50 = 1250. Both 3 x 1 and 2 x 2 halve it to 625: their mean side
    // is 2, while dividing by area would give different results. A self target keeps 0.7 of it,
    // 875, and the multiplier 1.5 raises it to 1875.
    const std::vector<PowerCase> cases = {
        {"1 x 1", {2, 50}, &one, false, 1.0f, 1250.0f},
        {"self target", {2, 50}, &one, true, 1.0f, 875.0f},
        {"3 x 1", {2, 50}, &wide, false, 1.0f, 625.0f},
        {"2 x 2", {2, 50}, &square, false, 1.0f, 625.0f},
        {"multiplier", {2, 50}, &one, false, 1.5f, 1875.0f},
        {"a third stat is not read", {4, 10, 99}, &one, false, 1.0f, 125.0f},
        // Decided: no power rather than a division by 0; and nothing read past the stats or
        // through a missing shape.
        {"first stat 0", {0, 50}, &one, false, 1.0f, 0.0f},
        {"one stat", {2}, &one, false, 1.0f, 0.0f},
        {"no stats", {}, &one, false, 1.0f, 0.0f},
        {"no shape", {2, 50}, nullptr, false, 1.0f, 0.0f},
    };
    SelfAttackerTarget self;
    CpCalculator calculator;
    for (const PowerCase& c : cases) {
        // Sized once before any address is taken; growing the vector inside the loop would leave
        // dangling pointers in the type.
        std::vector<Stat> stats(c.stats.size());
        BagItemTypeData type;
        for (std::size_t i = 0; i < stats.size(); ++i) {
            stats[i].currentValue = c.stats[i];
            type.stats.push_back(&stats[i]);
        }
        type.shapeData = c.shape;
        // Null serves as the target type of every case that does not target itself.
        type.targetType = c.selfTarget ? &self : nullptr;
        type.cpMultiplier = c.cpMultiplier;
        EXPECT_FLOAT_EQ(calculator.GetCpOfItem(type), c.expected) << c.what;
    }
}

// Three 1 x 1 types whose first stat is 1, so each one's power is 50 x its second stat.
struct Deck {
    ShapeData one = Shape(1, 1);
    std::array<Stat, 3> firsts;
    std::array<Stat, 3> seconds;
    std::array<BagItemTypeData, 3> types;
    std::array<BagItemData, 3> items;
    ItemDatabase database;
    CpCalculator calculator;

    // The types, items and calculator point into this object's own members, so a copied Deck would
    // still refer to the original. Use it in place.
    Deck() {
        for (std::size_t i = 0; i < types.size(); ++i) {
            firsts[i].currentValue = 1.0f;
            types[i].stats = {&firsts[i], &seconds[i]};
            types[i].shapeData = &one;
            items[i].itemType = &types[i];
            // Only the catalogue is filled. The active list stays empty, so the deck's power is 0
            // until a test fills positions.
            database.allItems.push_back(&items[i]);
        }
        calculator.itemDatabase = &database;
    }
    void SetPowers(float a, float b, float c) {
        // Undoes the factor of 50: for a power of 100 the second stat becomes 2, and 2 / 1 x 50 is
        // 100 again.
        seconds[0].currentValue = a / 50.0f;
        seconds[1].currentValue = b / 50.0f;
        seconds[2].currentValue = c / 50.0f;
    }
};

TEST(CpCalculatorTest, TheDecksPowerSumsItsFilledPositions) {
    Deck deck;
    deck.SetPowers(100, 200, 400);
    EXPECT_EQ(deck.calculator.GetCpOfActiveItems(), 0.0f);
    // Empty positions may lie anywhere. Items 0 and 2 give 100 + 400 = 500; item 1 is in the
    // catalogue but not in the deck, so its 200 is left out.
    deck.database.activeItems = {nullptr, &deck.items[0], nullptr, &deck.items[2], nullptr};
    EXPECT_FLOAT_EQ(deck.calculator.GetCpOfActiveItems(), 500.0f);
    EXPECT_FLOAT_EQ(deck.calculator.GetOverallCp(), 500.0f);
    // An item without a type takes up a position but adds nothing.
    BagItemData typeless;
    deck.database.activeItems.push_back(&typeless);
    EXPECT_FLOAT_EQ(deck.calculator.GetCpOfActiveItems(), 500.0f);
    // Without a database the answer is 0, not a read through null.
    CpCalculator withoutCatalogue;
    EXPECT_EQ(withoutCatalogue.GetCpOfActiveItems(), 0.0f);
}

class CombatPowerLabelsTest : public menu_test::MenuFixture {
protected:
    ~CombatPowerLabelsTest() override {
        // The time scale is global and one test sets it to 0, so it is put back for the tests that
        // follow.
        engine::Time::SetTimeScale(1.0f);
        // This body runs before the members are destroyed, so the scenes go while the deck they
        // use still exists.
        app.scenes().UnloadAll();
    }

    void LoadLabels() {
        Boot();
        LoadMenu(
            [this](engine::Context& c) {
                MainMenuInstaller{}.InstallBindings(c);
                // Binds the deck's own calculator, so later SetPowers calls reach both labels.
                c.Bind<CpCalculator>().FromInstance(&deck.calculator);
            },
            [this](engine::SceneObject& canvas) {
                engine::SceneObject& play = canvas.CreateChild("Play");
                playLabel = &play.CreateChild("Cp").AddComponent<engine::TextLabel>();
                play.AddComponent<PlayerCombatPowerView>().cpText = *playLabel;
                engine::SceneObject& collection = canvas.CreateChild("Collection");
                collectionLabel = &collection.CreateChild("Cp").AddComponent<engine::TextLabel>();
                collection.AddComponent<ItemsCollectionView>().playerCpText = *collectionLabel;
            });
    }

    engine::SignalBus& Bus() {
        // The cast gives null for any other kind of injector, so call this only after LoadLabels
        // has made the menu scene active.
        auto* context = dynamic_cast<engine::SceneContext*>(app.scenes().activeScene()->injector());
        return context->context().signalBus();
    }

    Deck deck;
    engine::TextLabel* playLabel = nullptr;
    engine::TextLabel* collectionLabel = nullptr;
};

TEST_F(CombatPowerLabelsTest, TheCollectionShowsThePowerRoundedUpAndShortened) {
    deck.database.activeItems = {&deck.items[0], &deck.items[1], nullptr};
    // The sum is 1233.6, rounded up to 1234 and shortened to 1.2K. The label has it right after
    // loading, before any signal is fired.
    deck.SetPowers(1000.0f, 233.6f, 0.0f);
    LoadLabels();
    EXPECT_EQ(collectionLabel->text, "1.2K");

    struct LabelCase {
        float a, b;
        const char* expected;
    };
    // Rounding up comes before shortening, which is why 999.2 reaches the K form. 997.5 becomes
    // 998 and stays whole.
    const std::vector<LabelCase> cases = {
        {999.0f, 0.2f, "1.0K"},  // 999.2 rounds up to 1000
        {997.0f, 0.5f, "998"},
        {0.0f, 0.0f, "0"},
    };
    for (const LabelCase& c : cases) {
        deck.SetPowers(c.a, c.b, 0.0f);
        // The text is read straight after the signal with no frame run in between, so a delayed
        // refresh would fail here.
        Bus().Fire(MainMenuInstaller::ActiveItemsUpdated{});
        EXPECT_EQ(collectionLabel->text, c.expected) << c.a << " + " << c.b;
    }
    // Every one of its three signals refreshes it at once.
    deck.SetPowers(10.0f, 0.0f, 0.0f);
    Bus().Fire(MainMenuInstaller::ItemStatsUpgraded{});
    EXPECT_EQ(collectionLabel->text, "10");
    deck.SetPowers(20.0f, 0.0f, 0.0f);
    Bus().Fire(MainMenuInstaller::ActiveItemsRefreshed{});
    EXPECT_EQ(collectionLabel->text, "20");
}

TEST_F(CombatPowerLabelsTest, ThePlayPageShowsThePowerWholeHalfASecondAfterADeckEdit) {
    deck.database.activeItems = {&deck.items[0]};
    deck.SetPowers(41.2f, 0.0f, 0.0f);
    LoadLabels();
    // The same 41.2 gives 41 here and 42 in the collection: this label rounds to the nearest whole
    // number, the other one up.
    EXPECT_EQ(playLabel->text, "41");
    EXPECT_EQ(collectionLabel->text, "42");

    // On unscaled time: a paused menu still refreshes.
    engine::Time::SetTimeScale(0.0f);
    // 41.7 must become 42, which tells rounding to the nearest from cutting off the fraction.
    deck.SetPowers(41.7f, 0.0f, 0.0f);
    Bus().Fire(MainMenuInstaller::ActiveItemsUpdated{});
    // 0.4375 and 0.0625 add up to exactly 0.5 and both are exact in binary, so the check falls
    // just before the delay ends and then right at its end.
    Run(0.4375f);
    EXPECT_EQ(playLabel->text, "41");
    Run(0.0625f);
    EXPECT_EQ(playLabel->text, "42");
    // Other signals do not move it.
    deck.SetPowers(100.0f, 0.0f, 0.0f);
    Bus().Fire(MainMenuInstaller::ItemStatsUpgraded{});
    // Twice the delay passes, so a refresh that was merely late would show up as 100.
    Run(1.0f);
    EXPECT_EQ(playLabel->text, "42");
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

}  // namespace
