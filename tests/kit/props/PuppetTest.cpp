/*
 * Checks how the puppet splits a trip into hops and how it wanders when left alone. A test loads a
 * scene with one puppet, gives it a destination or an idle area, lets a fixed number of steps pass
 * and then reads the hop count, the moving flag and the position. The step counts are upper bounds
 * on how long a trip may take.
 */
#include <gtest/gtest.h>

#include "kit/props/CutePuppetController.hpp"
#include "tests/kit/KitTestSupport.hpp"

namespace {

class PuppetTest : public kit_test::KitFixture {};

TEST_F(PuppetTest, TripsGoInHopsOfAtMostTheLimit) {
    struct Case {
        engine::Vector3 destination;
        int hops;
    };
    // The counts fit a limit of 3 units: 7 takes 3 hops (3 + 3 + 1), exactly 3 takes 1, 6 takes 2,
    // and 0.05 is near enough to need none.
    const Case cases[] = {{{7, 0, 0}, 3}, {{0, 0, 0.05f}, 0}, {{0, 0, 3}, 1}, {{0, 0, -6}, 2}};
    for (const Case& c : cases) {
        CutePuppetController* puppet = nullptr;
        // A new scene for each case, so that the position and the hop count start afresh.
        LoadKit([&](engine::Scene& s) {
            puppet = &s.CreateObject("Puppet").AddComponent<CutePuppetController>();
        });
        puppet->HopToDestination(c.destination);
        // Moving is reported at once, before a step has run; a trip without hops never begins.
        EXPECT_EQ(puppet->IsMoving(), c.hops > 0);
        Steps(64 * 3);
        EXPECT_EQ(puppet->Hops(), c.hops) << c.destination.x << " " << c.destination.z;
        EXPECT_FALSE(puppet->IsMoving());
        if (c.hops > 0) {
            EXPECT_LT(engine::Vector3::Distance(puppet->transform().position(), c.destination),
                      0.1f);
        }
    }
}

TEST_F(PuppetTest, IdlePuppetHopsInsideItsAreaAndShowsOneLook) {
    CutePuppetController* puppet = nullptr;
    std::vector<engine::SceneObject*> looks;
    LoadKit([&](engine::Scene& s) {
        engine::SceneObject& object = s.CreateObject("Puppet");
        puppet = &object.AddComponent<CutePuppetController>();
        for (int i = 0; i < 3; ++i) looks.push_back(&object.CreateChild("Look"));
        puppet->visuals = looks;
        puppet->enableIdleMovement = true;
        puppet->startPosition = {10, 0, 10};
        puppet->idleAreaWidth = {-1, 1};
        puppet->idleAreaHeight = {-2, 2};
    });
    int shown = 0;
    for (auto* look : looks) shown += look->active() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    Steps(64 * 4);
    EXPECT_GE(puppet->Hops(), 2);
    for (int i = 0; i < 50; ++i) {
        // The ranges are offsets from startPosition: x is 10 - 1 to 10 + 1, and z is 10 - 2 to 10
        // + 2.
        const engine::Vector3 p = puppet->GetRandomPositionInBounds();
        EXPECT_GE(p.x, 9.0f);
        EXPECT_LE(p.x, 11.0f);
        EXPECT_GE(p.z, 8.0f);
        EXPECT_LE(p.z, 12.0f);
        EXPECT_EQ(p.y, 0.0f);
    }
    // A commanded trip ends the idling for good.
    puppet->HopToDestination({10, 0, 10});
    Steps(64 * 3);
    // Counted after the trip is over, so a later rise could come from idling alone.
    const int hops = puppet->Hops();
    Steps(64 * 2);
    EXPECT_EQ(puppet->Hops(), hops);
}

}  // namespace
