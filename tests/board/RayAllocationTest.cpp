#include <gtest/gtest.h>

#include "tests/board/RayTestSupport.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace ray_test {
namespace {

class RayAllocation : public RayFixture {};

// The rays of a board stay drawn and pulse through the fight; the frames of a fight do not reach
// the heap for them.
TEST_F(RayAllocation, FightFramesWithPulsingRaysAllocateNothing) {
    if (!test_support::AllocationCounter::kCanCount) GTEST_SKIP() << "needs the address sanitizer";
    LoadBoard();
    Put(Source("Src", {right, down}), 0, 1);
    Put(Reflector("R", {-right, right, down}), 2, 1);
    Put(Target("A"), 4, 1);
    Put(Target("B"), 2, 3);
    Put(Target("C"), 0, 3);
    app->Advance(0.2f);
    Bus().Fire(CombatSignals::InventoryModificationCompleted{});
    // Past the grow animations and the board's own one-off work after a placement.
    app->Advance(3.0f);

    test_support::AllocationCounter counter;
    for (int i = 0; i < 120; ++i) app->Step(kStep);
    EXPECT_EQ(counter.Stop(), 0);
    EXPECT_EQ(Incoming(UnitOf<UnitBase>(Cell(2, 3)->OccupyingShape()->DraggableItem())),
              (std::vector<std::string>{"R 1"}));
}

// A board that is cast again as it stands (the refresh after any change of the board) takes
// the rays it has and their tweens' memory again.
TEST_F(RayAllocation, ARecastOfAnUnchangedBoardAllocatesNothing) {
    if (!test_support::AllocationCounter::kCanCount) GTEST_SKIP() << "needs the address sanitizer";
    LoadBoard();
    Put(Source("Src", {right, down}), 0, 1);
    Put(Reflector("R", {-right, right, down}), 2, 1);
    Put(Target("A"), 4, 1);
    Put(Target("B"), 2, 3);
    app->Advance(0.2f);
    Bus().Fire(CombatSignals::InventoryModificationCompleted{});
    app->Advance(3.0f);
    // Once more, so that every pooled piece has been taken and given back before.
    units->RefreshGridRays();
    app->Advance(1.0f);

    test_support::AllocationCounter counter;
    units->RefreshGridRays();
    app->Advance(1.0f);
    EXPECT_EQ(counter.Stop(), 0);
    EXPECT_EQ(Incoming(UnitOf<UnitBase>(Cell(2, 3)->OccupyingShape()->DraggableItem())),
              (std::vector<std::string>{"R 1"}));
}

}  // namespace
}  // namespace ray_test
