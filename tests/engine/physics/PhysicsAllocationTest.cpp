#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "tests/engine/physics/PhysicsTestSupport.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace physics_test {
namespace {

struct Tally {
    long enters = 0;
    long stays = 0;
    long exits = 0;
    long found = 0;
};

constexpr int kPeriod = 96;  // frames after which every walker is back where it was

// Walks a circle, senses around itself every frame and now and then blinks its collider off
// and on (as pooled units do), all without allocating. The motion repeats exactly every
// kPeriod frames, so a warm-up of whole periods reaches every buffer's largest size.
class Walker : public engine::Component, public engine::ContactListener {
public:
    Walker(Tally& tally, int index, engine::Vector3 center)
        : _tally(&tally), _index(index), _center(center) {}

    void OnUpdate() override {
        using engine::Vector3;
        const auto frame = engine::Time::frameCount();
        const float angle = static_cast<float>(_index) * 0.37f +
                            2.0f * engine::kPi * static_cast<float>(frame % kPeriod) / kPeriod;
        const Vector3 here = _center + Vector3{std::cos(angle), 0.0f, std::sin(angle)} * 3.0f;
        transform().SetPosition(here);
        _tally->found += engine::Physics::OverlapSphereInto(here, 3.0f, _buffer);
        if (engine::Physics::Raycast(here, Vector3::right(), 10.0f)) ++_tally->found;
        if (engine::Physics::SphereCast(here, 0.5f, Vector3::forward(), 8.0f)) ++_tally->found;
        _tally->found += engine::Physics::RaycastInto(here, Vector3::back(), _hits, 6.0f);
        _tally->found += engine::Physics::OverlapSphereAny(here + Vector3{2, 0, 0}, 0.5f) ? 1 : 0;
        if (_index % 5 == 0 && frame % 16 == 0) {
            auto* collider = GetComponent<engine::SphereCollider>();
            collider->SetEnabled(!collider->enabled());
        }
    }
    void OnTriggerEnter(engine::Collider&) override { ++_tally->enters; }
    void OnTriggerStay(engine::Collider&) override { ++_tally->stays; }
    void OnTriggerExit(engine::Collider&) override { ++_tally->exits; }

private:
    Tally* _tally;
    int _index;
    engine::Vector3 _center;
    engine::Collider* _buffer[50] = {};
    engine::RaycastHit _hits[8];
};

using PhysicsAllocation = PhysicsFixture;

TEST_F(PhysicsAllocation, SteadyStateStepsAndQueriesAllocateNothing) {
    if (!test_support::AllocationCounter::kCanCount) GTEST_SKIP() << "needs the address sanitizer";

    Tally tally;
    for (int i = 0; i < 200; ++i) {
        const engine::Vector3 center{static_cast<float>(i % 20) * 3.0f, 0.0f,
                                     static_cast<float>(i / 20) * 3.0f};
        engine::SceneObject& unit = Make("unit", center);
        auto& sphere = unit.AddComponent<engine::SphereCollider>();
        sphere.radius = i % 2 ? 2.0f : 0.5f;
        sphere.isTrigger = i % 2 == 1;
        if (i % 3 == 0) unit.AddComponent<engine::Rigidbody>();
        unit.AddComponent<Walker>(tally, i, center);
    }
    Box("ground", {30, -0.5f, 30}, {400, 1, 400});
    app.StepFrames(3 * kPeriod);

    tally = Tally{};
    test_support::AllocationCounter counter;
    app.StepFrames(kPeriod);
    const long allocations = counter.Stop();

    EXPECT_EQ(allocations, 0);
    // The work was really done meanwhile.
    EXPECT_GT(tally.enters, 0);
    EXPECT_GT(tally.stays, 1000);
    EXPECT_GT(tally.exits, 0);
    EXPECT_GT(tally.found, 10000);
}

// Units standing at the middle of the grid's columns each sit in one column; a tenth of them
// walking to the columns' corners each sit in four, so the next builds are larger than any
// before. They must find the room already there.
TEST_F(PhysicsAllocation, ABuildLargerThanAnyBeforeAllocatesNothing) {
    if (!test_support::AllocationCounter::kCanCount) GTEST_SKIP() << "needs the address sanitizer";

    const float cell = world().cellSize();
    std::vector<engine::Transform*> units;
    for (int i = 0; i < 300; ++i) {
        const engine::Vector3 middle{(static_cast<float>(i % 20) + 0.5f) * cell, 0.0f,
                                     (static_cast<float>(i / 20) + 0.5f) * cell};
        engine::SceneObject& unit = Make("unit", middle);
        unit.AddComponent<engine::SphereCollider>().radius = 0.4f;
        if (i % 2 == 0) unit.AddComponent<engine::Rigidbody>().isKinematic = true;
        units.push_back(&unit.transform());
    }
    app.StepFrames(10);

    const auto builds = world().gridBuilds();
    test_support::AllocationCounter counter;
    for (int round = 0; round < 3; ++round) {
        const float shift = round % 2 == 0 ? 0.5f * cell : -0.5f * cell;
        for (std::size_t i = 0; i < units.size(); i += 10)
            units[i]->SetPosition(units[i]->position() + engine::Vector3{shift, 0.0f, shift});
        app.StepFrames(2);
    }
    const long allocations = counter.Stop();

    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(world().gridBuilds() - builds, 3);  // one larger build, one back, one larger
}

}  // namespace
}  // namespace physics_test
