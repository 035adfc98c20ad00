/*
 * Checks how the number of deck slots is read, grows and is announced when the menu starts. A
 * growth case sets the progression, the level list and the saved count, loads the menu once, and
 * compares the count, the stored value, the deck size and the signal. It then steps about a second
 * of frames until the unlock view has its entry. A separate test feeds in counts outside the range
 * and expects them to be corrected, saved and reported.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/save/SaveStore.hpp"
#include "meta/SlotsManager.hpp"
#include "meta/tabs/FeatureUnlockedView.hpp"
#include "tests/meta/CollectionTestSupport.hpp"
#include "tests/meta/tabs/TabTestSupport.hpp"

namespace {

// Counts SlotsIncreased from before anything starts.
class SlotsSignalProbe : public engine::Component {
public:
    // Connecting during injection catches the signal fired in the menu's start, which is already
    // past when LoadCollection returns and RecordSignals could connect.
    void Inject(engine::Resolver& resolver) override {
        _connection = resolver.signalBus().Connect<MainMenuInstaller::SlotsIncreased>(
            [this](const MainMenuInstaller::SlotsIncreased&) { ++count; });
    }
    int count = 0;

private:
    engine::ScopedConnection _connection;
};

// The rows follow one rule: as many entries as there are slots beyond 6 are skipped, and the rest
// are searched for the progression. With 7 saved and the list {3, 4, 5}, entry 0 is skipped and
// progression 4 matches entry 1, which gives 8.
struct GrowthCase {
    int progression;
    std::vector<int> unlockAt;
    int saved;  // 0: nothing saved
    int slots;
    bool announced;
};

// Lets the test framework print a failing case in readable form instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const GrowthCase& c) {
    out << "{progression " << c.progression << ", saved " << c.saved << ", list";
    for (int v : c.unlockAt) out << " " << v;
    return out << "}";
}

class SlotGrowthTest : public collection_test::CollectionFixture,
                       public ::testing::WithParamInterface<GrowthCase> {};

// defaultSlots 6 throughout.
TEST_P(SlotGrowthTest, OneMoreSlotPerMatchingStartUpToNine) {
    const GrowthCase c = GetParam();
    Boot(c.progression);
    // 0 leaves the key unset, so the default of 6 applies and, as checked below, is saved.
    if (c.saved > 0) engine::SaveStore::Default().SaveInt("MaxSlots", c.saved);
    engine::Sprite slotPicture{"Slot"};
    engine::Vector2 bag{0, -900};
    tab_test::UnlockView unlock;
    SlotsSignalProbe* probe = nullptr;
    LoadCollection(
        true,
        [&] {
            slots->unlockSlotsAtLevel = c.unlockAt;
            slots->slotSprite = &slotPicture;
        },
        [&](engine::SceneObject& canvas) {
            unlock.Build(canvas, {nullptr, nullptr, &bag});
            probe = &canvas.AddComponent<SlotsSignalProbe>();
        });
    EXPECT_EQ(probe->count, c.announced ? 1 : 0);

    EXPECT_EQ(slots->MaxSlots(), c.slots);
    EXPECT_EQ(engine::SaveStore::Default().LoadInt("MaxSlots", 0), c.slots);
    EXPECT_EQ(database.activeItems.size(), static_cast<std::size_t>(c.slots));
    // 0.9375 s and then 0.125 s: the view receives its entry about one second after the start, not
    // together with the signal.
    Run(0.9375f);
    EXPECT_TRUE(unlock.view->Queue().empty());
    Run(0.125f);
    ASSERT_EQ(unlock.view->Queue().size(), c.announced ? 1u : 0u);
    if (c.announced) {
        EXPECT_EQ(unlock.view->Queue().front().ItemName, "Slot");
        EXPECT_EQ(unlock.view->Queue().front().ItemSprite, &slotPicture);
    }
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Slots, SlotGrowthTest,
    ::testing::Values(GrowthCase{5, {5, 8, 12}, 6, 7, true},
                      // The same start again changes nothing.
                      GrowthCase{5, {5, 8, 12}, 7, 7, false}, GrowthCase{4, {3, 4, 5}, 7, 8, true},
                      // One slot per start, even when earlier entries were never reached.
                      GrowthCase{5, {3, 4, 5}, 6, 7, true}, GrowthCase{2, {3, 4, 5}, 0, 6, false},
                      // At nine: entries 0 to 2 are passed over, a later one keeps nine but
                      // still announces.
                      GrowthCase{3, {1, 2, 3, 4}, 9, 9, false},
                      GrowthCase{4, {1, 2, 3, 4}, 9, 9, true}));

class SlotsManagerTest : public collection_test::CollectionFixture {};

TEST_F(SlotsManagerTest, ADamagedSavedSlotCountIsReadWithinDefaultAndNine) {
    Boot();
    engine::SaveStore::Default().SaveInt("MaxSlots", 40);
    LoadCollection();
    EXPECT_EQ(Deck().size(), 9u);
    EXPECT_EQ(slots->MaxSlotIndex(), 8);
    engine::SaveStore::Default().SaveInt("MaxSlots", -3);
    // MaxSlots reads the store when called, so a value that goes wrong after the load is corrected
    // too: 40 was lowered to 9, and -3 is raised to the default 6.
    EXPECT_EQ(slots->MaxSlots(), 6);
    EXPECT_EQ(engine::SaveStore::Default().LoadInt("MaxSlots", 0), 6);
    EXPECT_EQ(
        Problems(),
        (std::vector<std::string>{
            "SlotsManager: the saved \"MaxSlots\" of 40 is out of range; 9 is used and saved.",
            "SlotsManager: the saved \"MaxSlots\" of -3 is out of range; 6 is used and "
            "saved."}));
}

}  // namespace
