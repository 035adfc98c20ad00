// What the queries see and in which order: layers, triggers, buffers, sorting, freshness after
// moves, and the broad phase against checking every collider.

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"
#include "tests/engine/physics/PhysicsTestSupport.hpp"

namespace physics_test {
namespace {

using engine::Collider;
using engine::LayerMask;
using engine::Layers;
using engine::Physics;
using engine::QueryTriggers;
using engine::RaycastHit;
using engine::Vector3;
using math_test::Near;

// Keeps the order of the span, so comparing the result checks the order of the hits as well as
// which they are.
std::vector<std::string> Names(std::span<Collider* const> colliders) {
    std::vector<std::string> names;
    for (const Collider* c : colliders) names.push_back(NameOf(c));
    return names;
}

std::vector<std::string> Names(std::span<const RaycastHit> hits) {
    std::vector<std::string> names;
    for (const RaycastHit& h : hits) names.push_back(NameOf(h.collider));
    return names;
}

using QueryTest = PhysicsFixture;

TEST_F(QueryTest, LayerMasksAndNamedLayers) {
    engine::CapturingLogSink log;
    // Layers 3 and 5 set bits 3 and 5: 8 + 32 = 40, which is 0b101000.
    EXPECT_EQ(LayerMask::Of(3, 5).value, 0b101000u);
    EXPECT_TRUE(LayerMask::Of(3, 5).Contains(5));
    EXPECT_FALSE(LayerMask::Of(3, 5).Contains(4));
    // Thirty-two is one past the last layer, so even the full mask does not contain it.
    EXPECT_FALSE(LayerMask::Everything().Contains(32));
    EXPECT_EQ(LayerMask::Of(31).value, 0x80000000u);
    // The bad layer is dropped with a warning and the good one stays: bit 2 alone, 0b100.
    EXPECT_EQ(LayerMask::Of(2, 40).value, 0b100u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Layer 40 is outside 0-31"));

    EXPECT_EQ(Layers::LayerToName(0), "Default");
    EXPECT_EQ(Layers::NameToLayer("Enemy"), -1);
    EXPECT_TRUE(Layers::SetName(8, "Enemy"));
    EXPECT_TRUE(Layers::SetName(9, "Ally"));
    EXPECT_EQ(Layers::NameToLayer("Enemy"), 8);
    EXPECT_EQ(Layers::LayerToName(9), "Ally");
    EXPECT_EQ(Layers::LayerToName(10), "");
    EXPECT_EQ(Layers::LayerToName(32), "");
    // A name belongs to one layer at a time. Layer 8 holds this one, so the call fails and logs
    // which layer has it.
    EXPECT_FALSE(Layers::SetName(10, "Enemy"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "layer 8 has that name"));
    EXPECT_FALSE(Layers::SetName(32, "Far"));
    // Enemy is layer 8 and Default is layer 0, so the mask is 256 + 1 = 257. An unknown name, as
    // in the next check, adds no bit and logs a warning.
    EXPECT_EQ(LayerMask::Named({"Enemy", "Default"}).value, (1u << 8) | 1u);
    EXPECT_EQ(LayerMask::Named({"Ghost", "Ally"}).value, 1u << 9);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No layer is named 'Ghost'"));
    // Renaming frees the old name.
    EXPECT_TRUE(Layers::SetName(8, "Foe"));
    EXPECT_EQ(Layers::NameToLayer("Enemy"), -1);
    EXPECT_EQ(Layers::NameToLayer("Foe"), 8);
}

TEST_F(QueryTest, QueriesHitOnlyLayersInTheMaskAsTheyAreNow) {
    Layers::SetName(8, "Enemy");
    Layers::SetName(9, "Ally");
    Collider& enemy = Sphere("enemy", {2, 0, 0}, 0.5f, 8);
    Sphere("ally", {4, 0, 0}, 0.5f, 9);
    Sphere("rock", {6, 0, 0}, 0.5f, 0);
    app.Step(kFrame);

    const auto first = [](LayerMask mask) {
        return NameOf(Physics::Raycast({}, Vector3::right(), engine::kInfinity, mask)
                          .value_or(RaycastHit{})
                          .collider);
    };
    EXPECT_EQ(first(LayerMask::Everything()), "enemy");
    EXPECT_EQ(first(~LayerMask::Named({"Enemy"})), "ally");
    EXPECT_EQ(first(LayerMask::Of(0)), "rock");
    EXPECT_EQ(first(LayerMask::Nothing()), "<none>");
    // The sweep runs 0.8 beside the row of spheres and reaches them because the radii add up to
    // 0.4 + 0.5 = 0.9. The mask makes it pass the nearer enemy.
    EXPECT_EQ(NameOf(Physics::SphereCast({0, 0, 0.8f}, 0.4f, Vector3::right(), 10.0f,
                                         LayerMask::Named({"Ally"}))
                         .value_or(RaycastHit{})
                         .collider),
              "ally");

    std::vector<Collider*> found;
    // Enemy and rock both have their centres 2 from the probe, within 2.5 + 0.5 = 3. The ally sits
    // right at the probe's centre and is left out by its layer alone.
    EXPECT_EQ(
        Physics::OverlapSphere({4, 0, 0}, 2.5f, found, LayerMask::Named({"Enemy", "Default"})), 2);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"enemy", "rock"}));

    // A layer change since the step counts at once.
    enemy.sceneObject().SetLayer(9);
    EXPECT_EQ(first(LayerMask::Named({"Enemy"})), "<none>");
    EXPECT_EQ(first(LayerMask::Named({"Ally"})), "enemy");
}

// Covers the world-wide default and the flag that overrides it for one query. The trigger stands
// in front of the wall, so the name of the first hit tells whether triggers were counted.
TEST_F(QueryTest, TriggersAreSeenByDefaultAndPerQueryFlag) {
    Collider& zone = Sphere("zone", {2, 0, 0}, 0.5f);
    zone.isTrigger = true;
    Sphere("wall", {4, 0, 0}, 0.5f);
    app.Step(kFrame);
    const auto first = [](QueryTriggers triggers) {
        return NameOf(
            Physics::Raycast({}, Vector3::right(), 100.0f, LayerMask::Everything(), triggers)
                .value_or(RaycastHit{})
                .collider);
    };
    std::vector<Collider*> found;

    EXPECT_TRUE(Physics::queriesHitTriggers());
    EXPECT_EQ(first(QueryTriggers::UseDefault), "zone");
    EXPECT_EQ(first(QueryTriggers::Ignore), "wall");
    EXPECT_EQ(first(QueryTriggers::Include), "zone");
    Physics::OverlapSphere({3, 0, 0}, 1.0f, found);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"zone", "wall"}));

    // Changes what UseDefault means from here on. Include still finds the zone, since an explicit
    // flag wins over the default.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(first(QueryTriggers::UseDefault), "wall");
    EXPECT_EQ(first(QueryTriggers::Include), "zone");
    Physics::OverlapSphere({3, 0, 0}, 1.0f, found);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"wall"}));
    Physics::OverlapSphere({3, 0, 0}, 1.0f, found, LayerMask::Everything(), QueryTriggers::Include);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"zone", "wall"}));
    // The probe lies inside the zone and far from the wall, so with triggers off by default
    // nothing is left to touch.
    EXPECT_FALSE(Physics::OverlapSphereAny({2, 0, 0}, 0.2f));
    EXPECT_TRUE(Physics::OverlapSphereAny({2, 0, 0}, 0.2f, LayerMask::Everything(),
                                          QueryTriggers::Include));
    EXPECT_EQ(NameOf(Physics::SphereCast({}, 0.3f, Vector3::right(), 100.0f,
                                         LayerMask::Everything(), QueryTriggers::Include)
                         ->collider),
              "zone");

    // Switching a collider to a trigger counts at once too.
    zone.isTrigger = false;
    EXPECT_EQ(first(QueryTriggers::UseDefault), "zone");
}

TEST_F(QueryTest, AllHitsComeNearestFirstAndBuffersKeepTheNearest) {
    // Made in the order 6, 2, 8, 4, so neither creation order nor its reverse can pass for nearest
    // first.
    for (float x : {6.0f, 2.0f, 8.0f, 4.0f}) Sphere("x" + std::to_string(int(x)), {x, 0, 0}, 0.5f);
    // Equally far: the older one goes first whatever the grid does.
    Sphere("tieOlder", {10, 0, 0.3f}, 0.5f);
    // Both tied spheres are 0.3 off the ray, so it enters each sqrt(0.25 - 0.09) = 0.4 before its
    // centre, at a distance of 9.6. With equal distances, creation order decides.
    Sphere("tieNewer", {10, 0, -0.3f}, 0.5f);
    app.Step(kFrame);

    std::vector<RaycastHit> all;
    EXPECT_EQ(Physics::RaycastAll({}, Vector3::right(), all), 6);
    EXPECT_EQ(Names(all),
              (std::vector<std::string>{"x2", "x4", "x6", "x8", "tieOlder", "tieNewer"}));
    // Distances run to the surface: 2 - 0.5 = 1.5 for x2, and 8 - 0.5 = 7.5 for x8 below.
    EXPECT_FLOAT_EQ(all[0].distance, 1.5f);
    EXPECT_FLOAT_EQ(all[3].distance, 7.5f);
    EXPECT_FLOAT_EQ(all[4].distance, all[5].distance);
    // Starts beyond x8, which ends at 8.5, so the tied pair comes first and the single-hit query
    // has to break the tie the same way as RaycastAll.
    EXPECT_EQ(NameOf(Physics::Raycast({9, 0, 0}, Vector3::right())->collider), "tieOlder");

    // A short ray stops at its length.
    EXPECT_EQ(Physics::RaycastAll({}, Vector3::right(), all, 3.5f), 2);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"x2", "x4"}));

    RaycastHit buffer[3];
    buffer[2].distance = -1.0f;  // must stay untouched
    // The span covers two of the three slots. The sphere made first, x6, is not among the results,
    // so a full buffer must hold the nearest hits and not the first ones met.
    EXPECT_EQ(Physics::RaycastInto({}, Vector3::right(), std::span(buffer, 2)), 2);
    EXPECT_EQ(Names(std::span<const RaycastHit>(buffer, 2)),
              (std::vector<std::string>{"x2", "x4"}));
    EXPECT_EQ(buffer[2].distance, -1.0f);
    EXPECT_EQ(buffer[2].collider, nullptr);

    // Swept 0.8 off the line: the spheres at z 0 are met 0.6 before their centres; of the tied
    // pair only the near one is reached.
    EXPECT_EQ(Physics::SphereCastInto({0, 0, 0.8f}, 0.5f, Vector3::right(), buffer), 3);
    EXPECT_EQ(Names(std::span<const RaycastHit>(buffer)),
              (std::vector<std::string>{"x2", "x4", "x6"}));
    // At the hit the swept centre is at (1.4, 0, 0.8), so from the centre of x2 the contact lies
    // 0.5 along (-0.6, 0, 0.8), which gives (1.7, 0, 0.4).
    EXPECT_TRUE(Near(buffer[0].point, {2.0f - 0.3f, 0, 0.4f}, 1e-4f));
    EXPECT_FLOAT_EQ(buffer[0].distance, 1.4f);
    EXPECT_EQ(Physics::SphereCastAll({0, 0, 0.8f}, 0.5f, Vector3::right(), all), 5);
    EXPECT_EQ(NameOf(all[4].collider), "tieOlder");
    // An empty span is a valid argument: nothing is written and the count is 0.
    EXPECT_EQ(Physics::RaycastInto({}, Vector3::right(), std::span<RaycastHit>()), 0);
}

TEST_F(QueryTest, OverlapBuffersFillExactlyTheirSizeInCreationOrder) {
    // Made before the ring, so it would come first in creation order if an overlap wrongly took it
    // in.
    Collider& far = Sphere("far", {100, 0, 100}, 0.5f);
    // Twelve spheres around the origin, made in an order unrelated to where they are.
    std::vector<std::string> made;
    for (int i = 0; i < 12; ++i) {
        // Five and twelve share no factor, so i * 5 % 12 visits each of the twelve places once: 0,
        // 5, 10, 3, 8 and so on. The spheres stand 30 degrees apart, but neighbours in creation
        // order are 150 degrees apart or more round the ring.
        const float angle = static_cast<float>((i * 5) % 12) * engine::kPi / 6.0f;
        made.push_back("s" + std::to_string(i));
        Sphere(made.back(), {2.0f * std::cos(angle), 0, 2.0f * std::sin(angle)}, 0.5f);
    }
    app.Step(kFrame);

    Collider* found[6] = {};
    found[5] = &far;  // beyond the span: must stay
    // The twelve spheres are 2 from the origin and all overlap the probe, so the five slots must
    // go to the five oldest, s0 to s4, and not to whichever the search meets first.
    EXPECT_EQ(Physics::OverlapSphereInto({}, 3.0f, std::span(found, 5)), 5);
    EXPECT_EQ(Names(std::span<Collider* const>(found, 5)),
              (std::vector<std::string>(made.begin(), made.begin() + 5)));
    EXPECT_EQ(found[5], &far);

    Collider* weapon[50] = {};
    // With room to spare the count is the number found, and slots past it keep what they held,
    // here null.
    EXPECT_EQ(Physics::OverlapSphereInto({}, 3.0f, weapon), 12);
    EXPECT_EQ(Names(std::span<Collider* const>(weapon, 12)), made);
    EXPECT_EQ(weapon[12], nullptr);

    std::vector<Collider*> all;
    EXPECT_EQ(Physics::OverlapSphere({}, 3.0f, all), 12);
    EXPECT_EQ(Names(all), made);
    EXPECT_EQ(Physics::OverlapSphereInto({}, 3.0f, std::span<Collider*>()), 0);
}

TEST_F(QueryTest, QueriesFindCollidersWhereTheyAreNowAfterMovesThisFrame) {
    Collider& walker = Sphere("walker", {}, 0.5f);
    engine::SceneObject& parent = Make("squad", {10, 0, 0});
    auto& member = parent.CreateChild("member").AddComponent<engine::SphereCollider>();
    member.radius = 0.5f;
    app.Step(kFrame);

    // A frame's walk, after the step: found at the new place, not at the old.
    walker.transform().SetPosition({0.4f, 0, 0});
    const auto down = Physics::Raycast({0.4f, 5, 0}, Vector3::down());
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->collider, &walker);
    EXPECT_FLOAT_EQ(down->distance, 4.5f);
    // The sphere now spans x from -0.1 to 0.9. The probe touches the old span, which began at
    // -0.5, but not the new one.
    EXPECT_FALSE(Physics::OverlapSphereAny({-0.5f, 0, 0}, 0.05f));
    EXPECT_EQ(NameOf(Physics::SphereCast({-5, 0, 0}, 0.5f, Vector3::right())->collider), "walker");
    // The centres are 5.4 apart at the start and the spheres touch when they are 0.5 + 0.5 = 1
    // apart, so the sweep covers 4.4.
    EXPECT_FLOAT_EQ(Physics::SphereCast({-5, 0, 0}, 0.5f, Vector3::right())->distance, 4.4f);

    // Moving a parent moves its children's colliders.
    parent.transform().SetPosition({10, 0, 0.45f});
    EXPECT_EQ(NameOf(Physics::Raycast({10, 5, 0.9f}, Vector3::down())->collider), "member");

    // Spawned this frame and then put somewhere far: found there at once.
    Collider& spawned = Sphere("spawned", {}, 0.5f);
    // This move is far beyond the tolerance, yet it needs no sync because no step has recorded the
    // collider anywhere yet.
    spawned.transform().SetPosition({50, 0, 50});
    EXPECT_EQ(NameOf(Physics::Raycast({50, 5, 50}, Vector3::down())->collider), "spawned");
    Collider* found[4] = {};
    EXPECT_EQ(Physics::OverlapSphereInto({50, 0, 50}, 1.0f, found), 1);
    EXPECT_EQ(found[0], &spawned);

    // A live collider thrown further than the tolerance leaves no ghost where it was, and is
    // found at its new place after a sync (or the next step).
    app.Step(kFrame);
    walker.transform().SetPosition({-30, 0, 0});
    EXPECT_FALSE(Physics::OverlapSphereAny({0.4f, 0, 0}, 0.2f));
    Physics::SyncTransforms();
    EXPECT_EQ(NameOf(Physics::Raycast({-30, 5, 0}, Vector3::down())->collider), "walker");
    spawned.transform().SetPosition({-60, 0, 0});
    app.Step(kFrame);
    EXPECT_EQ(NameOf(Physics::Raycast({-60, 5, 0}, Vector3::down())->collider), "spawned");
}

TEST_F(QueryTest, QueriesSeeShapeChangesMadeSinceTheStep) {
    // Each change, made after the step (and within the move tolerance), must show in the very
    // next query: the world keeps the step's shape only while nothing it was made from changed.
    using engine::BoxCollider;
    using engine::CapsuleCollider;
    using engine::SphereCollider;
    // One row per kind of change. The rows hold functions because the collider must be made,
    // stepped and checked before it is changed; the casts in change match the type that make
    // returns.
    struct Case {
        const char* what;
        std::function<Collider&()> make;
        std::function<void(Collider&)> change;
        Vector3 probe;  // touched only after the change
    };
    const Case cases[] = {
        {"sphere radius",
         [this]() -> Collider& { return Sphere("s", {}, 0.5f); },
         [](Collider& c) { static_cast<SphereCollider&>(c).radius = 0.9f; },
         {0.8f, 0, 0}},
        {"sphere centre",
         [this]() -> Collider& { return Sphere("s", {}, 0.5f); },
         [](Collider& c) {
             // The offset of 0.4 puts the far side at 0.4 + 0.5 = 0.9, just past the probe at
             // 0.85.
             static_cast<SphereCollider&>(c).center = {0, 0, 0.4f};
         },
         {0, 0, 0.85f}},
        {"box size",
         [this]() -> Collider& { return Box("b", {}, Vector3::one()); },
         [](Collider& c) {
             // Size is the full length, so 1.8 reaches 0.9 along x where the unit box stopped at
             // 0.5.
             static_cast<BoxCollider&>(c).size = {1.8f, 1, 1};
         },
         {0.85f, 0, 0}},
        {"box turn",
         [this]() -> Collider& {
             return Box("b", {}, {1.0f, 0.2f, 0.2f});
         },
         [](Collider& c) {
             // The long side of 1 swings from x to z and reaches 0.5 there; before the turn the
             // box ended at z 0.1.
             c.transform().SetEulerAngles({0, 90, 0});
         },
         {0, 0, 0.45f}},
        {"capsule height",
         [this]() -> Collider& { return Capsule("c", {}, 0.2f, 1); },
         [](Collider& c) { static_cast<CapsuleCollider&>(c).height = 1.8f; },
         {0, 0.85f, 0}},
        {"capsule axis",
         [this]() -> Collider& { return Capsule("c", {}, 0.2f, 1.2f); },
         [](Collider& c) { static_cast<CapsuleCollider&>(c).direction = engine::CapsuleAxis::Z; },
         {0, 0, 0.55f}},
        {"scale",
         [this]() -> Collider& { return Sphere("s", {}, 0.5f); },
         [](Collider& c) {
             // Only y is stretched, but the probe is on x: a sphere stays round and takes its
             // largest scale, so its radius becomes 0.5 * 1.8 = 0.9 in every direction.
             c.transform().SetLocalScale({1, 1.8f, 1});
         },
         {0.85f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Collider& collider = c.make();
        // The step makes the world record the shape as first made. Without it the collider would
        // still be new, and the check after the change would say nothing about a recorded shape
        // going stale.
        app.Step(kFrame);
        EXPECT_FALSE(Physics::OverlapSphereAny(c.probe, 0.01f));
        c.change(collider);
        EXPECT_TRUE(Physics::OverlapSphereAny(c.probe, 0.01f));
        // Starts at five times the probe's distance and aims back through it at the origin. The
        // longest start here is 4.5 out, so a length of 10 is enough.
        const Vector3 from = c.probe * 5.0f;
        EXPECT_EQ(NameOf(Physics::Raycast(from, -from, 10.0f).value_or(RaycastHit{}).collider),
                  collider.sceneObject().name());
        // Each case builds at the origin, so the old collider must be gone before the next case
        // checks that its probe touches nothing.
        engine::Destroy(&collider.sceneObject());
        app.Step(kFrame);
    }
}

TEST_F(QueryTest, OnlyActiveEnabledCollidersCount) {
    Collider& rock = Sphere("rock", {}, 0.5f);
    app.Step(kFrame);
    EXPECT_EQ(world().colliderCount(), 1);
    // Disabling takes effect without a step, both for queries and for the collider count.
    rock.SetEnabled(false);
    EXPECT_FALSE(Physics::OverlapSphereAny({}, 0.1f));
    EXPECT_EQ(world().colliderCount(), 0);
    rock.SetEnabled(true);
    EXPECT_TRUE(Physics::OverlapSphereAny({}, 0.1f));
    rock.sceneObject().SetActive(false);
    EXPECT_FALSE(Physics::OverlapSphereAny({}, 0.1f));
    rock.sceneObject().SetActive(true);
    app.Step(kFrame);
    EXPECT_TRUE(Physics::OverlapSphereAny({}, 0.1f));
    // The step after Destroy lets the removal take effect before the checks.
    engine::Destroy(&rock.sceneObject());
    app.Step(kFrame);
    EXPECT_FALSE(Physics::OverlapSphereAny({}, 0.1f));
    EXPECT_EQ(world().colliderCount(), 0);
}

// At the default cell size of 4 the ground spans about a thousand cells each way, so this covers
// colliders far larger than a cell, queried far from their centres.
TEST_F(QueryTest, HugeCollidersAreFoundFromAnywhere) {
    Box("ground", {0, -0.5f, 0}, {4000, 1, 4000});
    Box("wall", {0, 5, 900}, {3000, 10, 1});
    app.Step(kFrame);
    // The ground reaches 2000 each way, so this point is above it near a corner. Its top is at
    // -0.5 + 0.5 = 0, hence the distance of 10.
    const auto down = Physics::Raycast({1900, 10, -1900}, Vector3::down());
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(NameOf(down->collider), "ground");
    EXPECT_FLOAT_EQ(down->distance, 10.0f);
    EXPECT_EQ(NameOf(Physics::Raycast({-1400, 5, 0}, Vector3::forward())->collider), "wall");
    std::vector<Collider*> found;
    // The probe touches the ground's top at y 0 and, with its centre 0.5 short of the wall's face
    // at z 899.5, the wall as well.
    EXPECT_EQ(Physics::OverlapSphere({-1450, 0, 899}, 1.0f, found), 2);
}

TEST_F(QueryTest, BadQueriesAreLoggedAndFindNothing) {
    Sphere("rock", {}, 0.5f);
    app.Step(kFrame);
    // Set up after the step, so the counts below cover just the calls made in this test.
    engine::CapturingLogSink log;
    const float nan = std::nanf("");
    EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, Vector3::zero()).has_value());
    EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, Vector3::right()).has_value());
    EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, Vector3::right(), -1.0f).has_value());
    EXPECT_FALSE(Physics::SphereCast({-5, 0, 0}, -0.5f, Vector3::right()).has_value());
    EXPECT_FALSE(Physics::OverlapSphereAny({}, -1.0f));
    // One warning for each bad call above: zero direction, NaN origin, negative length, negative
    // cast radius and negative overlap radius.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 5);

    world().SetCellSize(0.0f);
    world().SetMoveTolerance(-1.0f);
    world().IgnoreLayerCollision(40, 1);
    // A rejected setting logs one error and leaves the old value in place, as the cell size of 4
    // and tolerance of 0.5 show.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    EXPECT_FLOAT_EQ(world().cellSize(), 4.0f);
    EXPECT_FLOAT_EQ(world().moveTolerance(), 0.5f);
    EXPECT_TRUE(Physics::OverlapSphereAny({}, 0.1f));
}

// Uses plain TEST because the fixture would create an application. Queries must then report an
// error and return an empty result instead of failing.
TEST(PhysicsWithoutApplication, QueriesLogAndFindNothing) {
    engine::CapturingLogSink log;
    EXPECT_FALSE(Physics::Raycast({}, Vector3::right()).has_value());
    Collider* found[2] = {};
    EXPECT_EQ(Physics::OverlapSphereInto({}, 1.0f, found), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Physics used without an application"));
}

// Many colliders of every shape over a field: every query must agree with checking each
// collider on its own, including after moves within the tolerance and with other cell sizes.
class BroadPhaseTest : public PhysicsFixture {
protected:
    // Fills the field from a fixed seed, so a failure can be repeated. The index picks shape (i %
    // 3), layer (i % 4) and trigger (i % 7), and since these have no common factor every
    // combination turns up.
    void Populate(int count) {
        engine::RandomGenerator random(0xC0FFEEu);
        for (int i = 0; i < count; ++i) {
            const Vector3 at{random.Range(-100.0f, 100.0f), random.Range(-1.0f, 3.0f),
                             random.Range(-100.0f, 100.0f)};
            const std::string name = "c" + std::to_string(i);
            Collider* c = nullptr;
            switch (i % 3) {
                case 0:
                    c = &Sphere(name, at, random.Range(0.2f, 2.5f), i % 4);
                    break;
                case 1: {
                    auto& box = Box(name, at,
                                    {random.Range(0.2f, 5.0f), random.Range(0.2f, 3.0f),
                                     random.Range(0.2f, 9.0f)},
                                    i % 4);
                    box.transform().SetEulerAngles(
                        {random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), 0.0f});
                    c = &box;
                    break;
                }
                default: {
                    auto& capsule = Capsule(name, at, random.Range(0.2f, 1.0f),
                                            random.Range(0.5f, 6.0f), i % 4);
                    // Cycles through the axes: i = 2, 5 and 8 give 0, 1 and 2.
                    capsule.direction =
                        static_cast<engine::CapsuleAxis>(i % 3 == 2 ? i / 3 % 3 : 1);
                    c = &capsule;
                    break;
                }
            }
            c->isTrigger = i % 7 == 0;
            // The list must stay in creation order, because CompareQueries takes its order as the
            // expected order of overlaps and of equally distant hits.
            colliders.push_back(c);
        }
    }

    // Moves every third collider, which for Populate's list means the spheres, by at most 0.28 on
    // x and on z. That is 0.4 at the diagonal and within the tolerance of 0.5. Two calls without a
    // step between them could add up to more, so callers step first.
    void Wiggle(engine::RandomGenerator& random) {
        for (std::size_t i = 0; i < colliders.size(); i += 3) {
            engine::Transform& t = colliders[i]->transform();
            t.SetPosition(t.position() +
                          Vector3{random.Range(-0.28f, 0.28f), 0.0f, random.Range(-0.28f, 0.28f)});
        }
    }

    // Asks random queries and works out each answer again by testing every entry of colliders with
    // the geometry functions. The list must therefore hold exactly the live colliders of the
    // scene. The generator is passed on by reference, so later calls in a test ask different
    // queries.
    void CompareQueries(engine::RandomGenerator& random, int queries) {
        for (int q = 0; q < queries; ++q) {
            const Vector3 at{random.Range(-120.0f, 120.0f), random.Range(-2.0f, 4.0f),
                             random.Range(-120.0f, 120.0f)};
            // Every tenth probe is large enough to take in many cells at once; the others go down
            // to nearly a point.
            const float radius =
                q % 10 == 0 ? random.Range(10.0f, 40.0f) : random.Range(0.0f, 6.0f);
            const LayerMask mask = q % 4 == 0 ? LayerMask::Of(1, 2) : LayerMask::Everything();
            const QueryTriggers triggers =
                q % 3 == 0 ? QueryTriggers::Ignore : QueryTriggers::UseDefault;
            // Counts triggers unless they are ignored, so it matches UseDefault only while queries
            // hit triggers by default.
            const auto counts = [&](const Collider* c) {
                return mask.Contains(c->sceneObject().layer()) &&
                       !(c->isTrigger && triggers == QueryTriggers::Ignore);
            };

            std::vector<Collider*> expected;
            for (Collider* c : colliders)
                if (counts(c) && engine::geometry::OverlapsSphere(c->worldShape(), at, radius))
                    expected.push_back(c);
            std::vector<Collider*> found;
            Physics::OverlapSphere(at, radius, found, mask, triggers);
            // Compares pointers in order, so the right colliders in the wrong order fail too.
            ASSERT_EQ(found, expected) << "overlap " << q;

            Vector3 direction{random.Range(-1.0f, 1.0f), random.Range(-0.3f, 0.3f),
                              random.Range(-1.0f, 1.0f)};
            // Every eighth query goes straight down, with no movement across the field, and
            // another eighth runs along one axis. Random directions would hardly ever give these
            // cases.
            if (q % 8 == 1) direction = Vector3::down();
            if (q % 8 == 2) direction = Vector3::forward();
            // A vector this short has no dependable direction, so it is replaced before being
            // normalised.
            if (direction.SqrMagnitude() < 1e-4f) direction = Vector3::right();
            direction = direction.Normalized();
            const float castRadius = q % 2 == 0 ? 0.0f : random.Range(0.1f, 3.0f);
            const float maxDistance = q % 5 == 0 ? engine::kInfinity : random.Range(0.0f, 150.0f);

            // The queries normalise what they are given; so does the reference.
            const Vector3 unit = direction.Normalized();
            // Normalising a second time can change the last bits, and the distances below are
            // compared exactly, so the reference has to do the same arithmetic as the query.
            std::vector<std::pair<float, Collider*>> hits;
            for (Collider* c : colliders) {
                engine::ShapeHit hit;
                if (counts(c) &&
                    engine::geometry::Cast(c->worldShape(), at, unit, castRadius, maxDistance, hit))
                    hits.push_back({hit.distance, c});
            }
            // Hits were added in creation order and a stable sort keeps that order among equal
            // distances, which is the queries' own rule for ties.
            std::stable_sort(hits.begin(), hits.end(),
                             [](const auto& x, const auto& y) { return x.first < y.first; });
            const std::optional<RaycastHit> first =
                castRadius > 0.0f
                    ? Physics::SphereCast(at, castRadius, direction, maxDistance, mask, triggers)
                    : Physics::Raycast(at, direction, maxDistance, mask, triggers);
            ASSERT_EQ(first.has_value(), !hits.empty()) << "cast " << q;
            if (first) {
                ASSERT_EQ(first->collider, hits[0].second) << "cast " << q;
                ASSERT_EQ(first->distance, hits[0].first) << "cast " << q;
            }
            std::vector<RaycastHit> all;
            // On even queries the radius is 0, so this also checks that a sweep of no width gives
            // the same hits as a ray.
            Physics::SphereCastAll(at, castRadius, direction, all, maxDistance, mask, triggers);
            ASSERT_EQ(all.size(), hits.size()) << "cast all " << q;
            for (std::size_t i = 0; i < all.size(); ++i)
                ASSERT_EQ(all[i].collider, hits[i].second) << "cast all " << q << " #" << i;
        }
    }

    std::vector<Collider*> colliders;
};

TEST_F(BroadPhaseTest, EveryQueryAgreesWithCheckingEachCollider) {
    Populate(1500);
    app.Step(kFrame);
    engine::RandomGenerator random(42);
    CompareQueries(random, 300);
    Wiggle(random);  // moved since the step, within the tolerance
    CompareQueries(random, 300);
    // Takes in the moved places, so the next Wiggle starts with the full tolerance again.
    app.Step(kFrame);
    // No step follows the change of cell size, so queries must be right at once. This size is
    // smaller than many of the colliders; the 25 used later is larger than any of them.
    world().SetCellSize(1.5f);
    Wiggle(random);
    CompareQueries(random, 200);
    world().SetCellSize(25.0f);
    CompareQueries(random, 200);
}

// A few colliders far out stretch the field too thin for a table of its columns: the grid
// hashes them, and the queries stay exact; back to a table once they are gone.
TEST_F(BroadPhaseTest, ASparseFieldIsHashedAndQueriesStayExact) {
    Populate(1500);
    app.Step(kFrame);
    ASSERT_TRUE(world().broadPhase().isTable());
    std::vector<engine::SceneObject*> far;
    // The corners stretch the field from about 200 to 10000 a side. At a cell size of 4 that is
    // some 2500 columns a side, over six million in all, for 1504 colliders.
    for (const Vector3 at : {Vector3{5000, 0, 5000}, Vector3{-5000, 0, -5000},
                             Vector3{5000, 0, -5000}, Vector3{-5000, 0, 5000}}) {
        Collider& c = Sphere("far", at, 1.0f);
        // Appended last, which keeps the list in creation order and lets the resize below drop
        // exactly these four.
        colliders.push_back(&c);
        far.push_back(&c.sceneObject());
    }
    app.Step(kFrame);
    ASSERT_FALSE(world().broadPhase().isTable());
    engine::RandomGenerator random(11);
    CompareQueries(random, 300);
    Wiggle(random);
    CompareQueries(random, 100);

    for (engine::SceneObject* object : far) engine::Destroy(object);
    // The pointers must leave the list before the next comparison, which reads every entry.
    colliders.resize(colliders.size() - far.size());
    app.Step(kFrame);
    app.Step(kFrame);
    EXPECT_TRUE(world().broadPhase().isTable());
    CompareQueries(random, 100);
}

// Colliders walking a little each step keep their grid entries; a few walking out of theirs
// are searched apart from the grid; many leaving build it again. Queries stay exact throughout,
// also for moves made since the step, and a collider is never found beyond the tolerance of
// where the step saw it (roomier entries must not widen what a query sees).
TEST_F(BroadPhaseTest, WalkersKeepTheirEntriesAndQueriesStayExact) {
    Populate(1500);
    app.Step(kFrame);
    engine::RandomGenerator random(5);
    // Moves every n-th collider by the same step, starting with the first, so 1500 / every of them
    // move.
    const auto walk = [&](std::size_t every, Vector3 step) {
        for (std::size_t i = 0; i < colliders.size(); i += every) {
            engine::Transform& t = colliders[i]->transform();
            t.SetPosition(t.position() + step);
        }
    };
    const auto builds = world().gridBuilds();
    for (int s = 0; s < 4; ++s) {
        // Four rounds add up to 0.4 on each axis for 500 colliders, and the unchanged build count
        // shows that their entries had room for it.
        walk(3, {0.1f, 0.0f, -0.1f});
        app.Step(kFrame);
    }
    EXPECT_EQ(world().gridBuilds(), builds);
    CompareQueries(random, 150);
    Wiggle(random);
    CompareQueries(random, 150);

    app.Step(kFrame);
    // Read after the step that takes in the Wiggle, so a build caused by that step is not blamed
    // on the walk that follows.
    const auto settled = world().gridBuilds();
    walk(150, {0.0f, 0.0f, 1.5f});  // ten colliders out of their entries
    app.Step(kFrame);
    EXPECT_EQ(world().gridBuilds(), settled);
    CompareQueries(random, 200);
    // A query's candidates are where the step saw them: one thrown beyond the tolerance since
    // is not yet found there, though still inside its roomier entry.
    engine::Transform& thrown = colliders[0]->transform();
    const Vector3 from = thrown.position();
    // The cast holds because Populate makes the first collider a sphere. With a radius of 1 the
    // throw is 1 + 0.5 + 0.2 = 1.7: the probe at the new centre is 0.7 from the recorded surface,
    // past the tolerance of 0.5.
    const Vector3 to = from + Vector3{0.0f, 0.0f,
                                      static_cast<engine::SphereCollider*>(colliders[0])->radius +
                                          world().moveTolerance() + 0.2f};
    thrown.SetPosition(to);
    const auto findsThrown = [&] {
        std::vector<Collider*> found;
        Physics::OverlapSphere(to, 0.01f, found);
        return std::find(found.begin(), found.end(), colliders[0]) != found.end();
    };
    EXPECT_FALSE(findsThrown());
    Physics::SyncTransforms();
    EXPECT_TRUE(findsThrown());
    // Put back and stepped, so the throw does not count towards the builds measured next.
    thrown.SetPosition(from);
    app.Step(kFrame);

    const auto before = world().gridBuilds();
    walk(15, {1.5f, 0.0f, 0.0f});  // a hundred: the grid is built again
    app.Step(kFrame);
    // One build serves the whole step, however many colliders left their entries.
    EXPECT_EQ(world().gridBuilds(), before + 1);
    CompareQueries(random, 200);
}

// The newcomers are made at the origin and moved far beyond the tolerance with no step in between.
// CompareQueries must still find them at their new places, alongside the 300 the step has
// recorded.
TEST_F(BroadPhaseTest, CollidersEnabledSinceTheStepAreFoundWhereverTheyWent) {
    Populate(300);
    app.Step(kFrame);
    engine::RandomGenerator random(7);
    // New arrivals, each put somewhere else right after being made.
    for (int i = 0; i < 50; ++i) {
        Collider& c = Sphere("late" + std::to_string(i), {}, 1.0f);
        c.transform().SetPosition(
            {random.Range(-100.0f, 100.0f), 0, random.Range(-100.0f, 100.0f)});
        colliders.push_back(&c);
    }
    CompareQueries(random, 300);
}

}  // namespace
}  // namespace physics_test
