// Each collider shape against rays, swept spheres, sphere overlaps and closest points, through
// the Physics queries (and the broad phase behind them).

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "tests/engine/physics/PhysicsTestSupport.hpp"

namespace physics_test {
namespace {

using engine::Collider;
using engine::Physics;
using engine::Quaternion;
using engine::RaycastHit;
using engine::Vector3;
using math_test::Near;

// Picks one of nine single-collider worlds, which Build sets up and the test tables below name row
// by row. The sizes noted here are in world units, and the expected distances, points and normals
// were worked out by hand from them. Changing what Build makes for an entry therefore means
// reworking every row that uses it.
enum class Shape {
    Sphere,         // radius 1 at the origin
    Box,            // size 2 at the origin
    Box45,          // size 2 at the origin, turned 45 degrees about up: a diamond in x-z
    Capsule,        // radius 0.5, height 3 along y
    CapsuleX,       // radius 0.5, height 3 along x
    ScaledSphere,   // radius 1, object scale (1, 3, 2): radius 3
    ScaledBox,      // size 2, object scale (2, 1, 1): half size (2, 1, 1)
    ScaledCapsule,  // radius 0.5, height 3 along y, object scale (2, 1, 1): radius 1
    ChildSphere,    // radius 0.5 at local (1, 0, 0) under a parent scaled 2: (2, 0, 0), radius 1
};

// Serves only the failure traces, so that a failing row names its shape.
const char* ToString(Shape shape) {
    switch (shape) {
        case Shape::Sphere:
            return "Sphere";
        case Shape::Box:
            return "Box";
        case Shape::Box45:
            return "Box45";
        case Shape::Capsule:
            return "Capsule";
        case Shape::CapsuleX:
            return "CapsuleX";
        case Shape::ScaledSphere:
            return "ScaledSphere";
        case Shape::ScaledBox:
            return "ScaledBox";
        case Shape::ScaledCapsule:
            return "ScaledCapsule";
        case Shape::ChildSphere:
            return "ChildSphere";
    }
    return "?";
}

constexpr float kInf = engine::kInfinity;
// About 0.7071, the size of each component of a unit vector lying at 45 degrees between two axes.
const float kHalfRoot2 = std::sqrt(0.5f);

class ShapeQueryTest : public PhysicsFixture {
protected:
    // Builds the shape alone in the world and steps once so queries go through the grid.
    Collider& Build(Shape shape) {
        // The earlier shape sits at or near the origin too, so left active it would answer queries
        // meant for the new one and break the counts of one. It is switched off, not destroyed;
        // for ChildSphere this reaches the child holding the collider, while its parent stays
        // active with no collider added here.
        if (_current) _current->sceneObject().SetActive(false);
        Collider* collider = nullptr;
        switch (shape) {
            case Shape::Sphere:
                collider = &Sphere("sphere", {}, 1.0f);
                break;
            case Shape::Box:
                collider = &Box("box", {}, Vector3::one() * 2.0f);
                break;
            case Shape::Box45: {
                auto& box = Box("box45", {}, Vector3::one() * 2.0f);
                // The turn carries the corners at x = 1, z = 1 onto the axes, so the box reaches
                // √2, about 1.41, along x and z but is still 1 high.
                box.transform().SetRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
                collider = &box;
                break;
            }
            case Shape::Capsule:
                collider = &Capsule("capsule", {}, 0.5f, 3.0f);
                break;
            case Shape::CapsuleX: {
                auto& capsule = Capsule("capsuleX", {}, 0.5f, 3.0f);
                capsule.direction = engine::CapsuleAxis::X;
                collider = &capsule;
                break;
            }
            case Shape::ScaledSphere: {
                auto& sphere = Sphere("scaledSphere", {}, 1.0f);
                // A sphere cannot stretch, so the largest of the three scales sets the radius: 1 *
                // 3 = 3 in every direction, including x, whose own scale is 1.
                sphere.transform().SetLocalScale({1.0f, 3.0f, 2.0f});
                collider = &sphere;
                break;
            }
            case Shape::ScaledBox: {
                auto& box = Box("scaledBox", {}, Vector3::one() * 2.0f);
                box.transform().SetLocalScale({2.0f, 1.0f, 1.0f});
                collider = &box;
                break;
            }
            case Shape::ScaledCapsule: {
                auto& capsule = Capsule("scaledCapsule", {}, 0.5f, 3.0f);
                // Only the radius grows, from 0.5 to 1. The scale along the capsule's own axis is
                // 1, so the height stays 3 and the top stays at y = 1.5, which the downward ray
                // checks.
                capsule.transform().SetLocalScale({2.0f, 1.0f, 1.0f});
                collider = &capsule;
                break;
            }
            case Shape::ChildSphere: {
                engine::SceneObject& parent = Make("parent", {});
                // The parent's scale acts on both the child's offset and its radius: 1 * 2 puts
                // the centre at x = 2, and 0.5 * 2 gives radius 1.
                parent.transform().SetLocalScale(Vector3::one() * 2.0f);
                engine::SceneObject& child = parent.CreateChild("childSphere");
                child.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
                auto& sphere = child.AddComponent<engine::SphereCollider>();
                sphere.radius = 0.5f;
                collider = &sphere;
                break;
            }
        }
        _current = collider;
        // Comes after all the changes to rotation, scale, direction and radius above, so the step
        // sees the finished shape.
        app.Step(kFrame);
        return *collider;
    }

private:
    // Null until the first Build, then the one shape left active. It is not owned here.
    Collider* _current = nullptr;
};

// One row of a cast table, shared by rays and sphere casts. For a sphere cast, distance is how far
// the centre travels, while point is the contact on the shape's surface and not the centre.
struct CastCase {
    Shape shape;
    Vector3 origin;
    // Need not be a unit vector. The row with {1, 1, 0} expects 5√2 - 1, about 6.07, which is a
    // length in world units and not a multiple of the direction given.
    Vector3 direction;
    float maxDistance;
    bool hits;
    float distance;
    Vector3 point;
    Vector3 normal;
};

// The zeros are fillers: ExpectHit returns before reading distance, point or normal when no hit is
// expected.
CastCase Miss(Shape shape, Vector3 origin, Vector3 direction, float maxDistance = kInf) {
    return {shape, origin, direction, maxDistance, false, 0.0f, {}, {}};
}

void ExpectHit(const std::optional<RaycastHit>& hit, const CastCase& c, const Collider& target,
               const char* what) {
    SCOPED_TRACE(std::string(what) + " against " + ToString(c.shape) + " from " +
                 ::testing::PrintToString(c.origin));
    if (!c.hits) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    // Ends this helper before an empty optional is dereferenced below. It returns from the helper
    // only, so the calling loop still goes on to its next row.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &target);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    EXPECT_TRUE(Near(hit->point, c.point, 1e-4f));
    EXPECT_TRUE(Near(hit->normal, c.normal, 1e-4f));
}

TEST_F(ShapeQueryTest, RaysHitEachShapeAtItsSurfaceAndMissPastItsEdges) {
    const Vector3 px = Vector3::right();
    const Vector3 down = Vector3::down();
    // The cap's centre is at y = 1.5 - 0.5 = 1, so the ray passes 0.2 above it. Half the chord is
    // √(0.5² - 0.2²) = √0.21, about 0.458, which puts the hit at x = -0.458 after 4.542 units,
    // with a normal of height 0.2 / 0.5 = 0.4.
    const float capRun = std::sqrt(0.25f - 0.04f);  // a ray at y 1.2 through the top cap
    // The rows fix the edge rules: a tangent ray hits, a limit equal to the distance still hits, a
    // start on the surface heading in hits at 0, and a start inside misses. For Box45 the side
    // faces lie on |x| + |z| = √2, so at z = 0.5 the ray enters at x = 0.5 - 1.414 = -0.914, 4.086
    // units from its start.
    const CastCase cases[] = {
        {Shape::Sphere, {-5, 0, 0}, px, kInf, true, 4.0f, {-1, 0, 0}, {-1, 0, 0}},
        {Shape::Sphere, {-5, 1, 0}, px, kInf, true, 5.0f, {0, 1, 0}, {0, 1, 0}},  // tangent
        Miss(Shape::Sphere, {-5, 1.001f, 0}, px, kInf),
        Miss(Shape::Sphere, {-5, 0, 0}, px, 3.99f),                                 // too short
        {Shape::Sphere, {-5, 0, 0}, px, 4.0f, true, 4.0f, {-1, 0, 0}, {-1, 0, 0}},  // just enough
        Miss(Shape::Sphere, {0, 0.5f, 0}, px, kInf),                                // from inside
        Miss(Shape::Sphere, {5, 0, 0}, px, kInf),                                   // heading away
        {Shape::Sphere, {-1, 0, 0}, px, kInf, true, 0.0f, {-1, 0, 0}, {-1, 0, 0}},  // on it, in
        {Shape::Sphere,
         {-5, -5, 0},
         Vector3{1, 1, 0},
         kInf,
         true,
         5.0f * std::sqrt(2.0f) - 1.0f,
         {-kHalfRoot2, -kHalfRoot2, 0},
         {-kHalfRoot2, -kHalfRoot2, 0}},

        {Shape::Box, {-5, 0, 0}, px, kInf, true, 4.0f, {-1, 0, 0}, {-1, 0, 0}},
        {Shape::Box, {-5, 1, 0}, px, kInf, true, 4.0f, {-1, 1, 0}, {-1, 0, 0}},  // along the top
        Miss(Shape::Box, {-5, 1.001f, 0}, px, kInf),
        {Shape::Box, {0, 5, 0}, down, kInf, true, 4.0f, {0, 1, 0}, {0, 1, 0}},
        {Shape::Box,
         {0.5f, 0.5f, -5},
         Vector3::forward(),
         kInf,
         true,
         4.0f,
         {0.5f, 0.5f, -1},
         {0, 0, -1}},
        Miss(Shape::Box, {0, 0, 0}, px, kInf),

        {Shape::Box45,
         {-5, 0, 0.5f},
         px,
         kInf,
         true,
         5.0f - (std::sqrt(2.0f) - 0.5f),
         {0.5f - std::sqrt(2.0f), 0, 0.5f},
         {-kHalfRoot2, 0, kHalfRoot2}},
        {Shape::Box45, {1.2f, 5, 0}, down, kInf, true, 4.0f, {1.2f, 1, 0}, {0, 1, 0}},
        Miss(Shape::Box45, {1.2f, 5, 1.0f}, down, kInf),  // inside the unturned box's corner

        {Shape::Capsule, {-5, 0, 0}, px, kInf, true, 4.5f, {-0.5f, 0, 0}, {-1, 0, 0}},
        {Shape::Capsule, {0, 5, 0}, down, kInf, true, 3.5f, {0, 1.5f, 0}, {0, 1, 0}},
        {Shape::Capsule,
         {-5, 1.2f, 0},
         px,
         kInf,
         true,
         5.0f - capRun,
         {-capRun, 1.2f, 0},
         {-capRun / 0.5f, 0.4f, 0}},
        {Shape::Capsule, {-5, 1.5f, 0}, px, kInf, true, 5.0f, {0, 1.5f, 0}, {0, 1, 0}},
        Miss(Shape::Capsule, {-5, 1.51f, 0}, px, kInf),
        Miss(Shape::Capsule, {0.6f, 5, 0}, down, kInf),
        Miss(Shape::Capsule, {0, 0, 0}, px, kInf),

        {Shape::CapsuleX, {1, 5, 0}, down, kInf, true, 4.5f, {1, 0.5f, 0}, {0, 1, 0}},
        {Shape::CapsuleX, {-5, 0, 0}, px, kInf, true, 3.5f, {-1.5f, 0, 0}, {-1, 0, 0}},

        {Shape::ScaledSphere, {-10, 0, 0}, px, kInf, true, 7.0f, {-3, 0, 0}, {-1, 0, 0}},
        {Shape::ScaledBox, {-5, 0, 0}, px, kInf, true, 3.0f, {-2, 0, 0}, {-1, 0, 0}},
        {Shape::ScaledBox, {0, 5, 0}, down, kInf, true, 4.0f, {0, 1, 0}, {0, 1, 0}},
        {Shape::ScaledCapsule, {-5, 0, 0}, px, kInf, true, 4.0f, {-1, 0, 0}, {-1, 0, 0}},
        {Shape::ScaledCapsule, {0, 5, 0}, down, kInf, true, 3.5f, {0, 1.5f, 0}, {0, 1, 0}},
        {Shape::ChildSphere, {-5, 0, 0}, px, kInf, true, 6.0f, {1, 0, 0}, {-1, 0, 0}},
    };
    for (const CastCase& c : cases) {
        // Builds anew for each row, even when the shape repeats, so target is always the one
        // active collider that the hit is compared with.
        Collider& target = Build(c.shape);
        ExpectHit(Physics::Raycast(c.origin, c.direction, c.maxDistance), c, target, "ray");
        // The collider's own ray test follows the same rules.
        ExpectHit(target.Raycast(c.origin, c.direction, c.maxDistance), c, target, "own ray");
    }
}

// Every cast uses radius 0.5. It stops where a ray would meet the shape grown by 0.5 with rounded
// edges: against the unit sphere that is radius 1.5, so from x = -5 the centre travels 3.5.
TEST_F(ShapeQueryTest, SphereCastsStopWhereTheSphereFirstTouchesEachShape) {
    const Vector3 px = Vector3::right();
    const Vector3 down = Vector3::down();
    // The centre passes 0.25 above the box's top edge, so at first touch it is √(0.5² - 0.25²),
    // about 0.433, short of the face at x = -1. It travels 4 - 0.433 = 3.567, and the normal runs
    // from the edge to the centre, (-0.866, 0.5, 0).
    const float edgeRun = std::sqrt(0.25f - 0.0625f);  // centre height 1.25 over the top edge
    // The corner row does the same in three dimensions: 0.3 off in both y and z leaves √(0.25 -
    // 0.18), about 0.265, along x, and 0.3 / 0.5 gives the 0.6 components of the normal. A cast
    // that starts overlapping reports nothing, yet one that starts just touching reports distance
    // 0.
    const CastCase cases[] = {
        {Shape::Sphere, {-5, 0, 0}, px, kInf, true, 3.5f, {-1, 0, 0}, {-1, 0, 0}},
        {Shape::Sphere, {-5, 1.5f, 0}, px, kInf, true, 5.0f, {0, 1, 0}, {0, 1, 0}},  // grazing
        Miss(Shape::Sphere, {-5, 1.51f, 0}, px, kInf),
        Miss(Shape::Sphere, {-5, 0, 0}, px, 3.49f),
        Miss(Shape::Sphere, {-1.2f, 0, 0}, px, kInf),  // overlapping at the start
        {Shape::Sphere, {-1.5f, 0, 0}, px, kInf, true, 0.0f, {-1, 0, 0}, {-1, 0, 0}},  // touching

        {Shape::Box, {-5, 0, 0}, px, kInf, true, 3.5f, {-1, 0, 0}, {-1, 0, 0}},
        {Shape::Box,
         {-5, 1.25f, 0},
         px,
         kInf,
         true,
         4.0f - edgeRun,
         {-1, 1, 0},
         {-edgeRun / 0.5f, 0.5f, 0}},                                              // the edge
        {Shape::Box, {-5, 1.5f, 0}, px, kInf, true, 4.0f, {-1, 1, 0}, {0, 1, 0}},  // grazing it
        Miss(Shape::Box, {-5, 1.51f, 0}, px, kInf),
        {Shape::Box,
         {-5, 1.3f, 1.3f},
         px,
         kInf,
         true,
         4.0f - std::sqrt(0.25f - 0.09f - 0.09f),
         {-1, 1, 1},
         {-std::sqrt(0.25f - 0.18f) / 0.5f, 0.6f, 0.6f}},  // the corner
        {Shape::Box, {0, 5, 0}, down, kInf, true, 3.5f, {0, 1, 0}, {0, 1, 0}},
        Miss(Shape::Box, {-1.2f, 0, 0}, px, kInf),

        {Shape::Box45, {1.2f, 5, 0}, down, kInf, true, 3.5f, {1.2f, 1, 0}, {0, 1, 0}},

        {Shape::Capsule, {-5, 0, 0}, px, kInf, true, 4.0f, {-0.5f, 0, 0}, {-1, 0, 0}},
        {Shape::Capsule, {-5, 2, 0}, px, kInf, true, 5.0f, {0, 1.5f, 0}, {0, 1, 0}},
        {Shape::Capsule, {0, 5, 0}, down, kInf, true, 3.0f, {0, 1.5f, 0}, {0, 1, 0}},
        Miss(Shape::Capsule, {1.05f, 5, 0}, down, kInf),

        {Shape::ScaledSphere, {-10, 0, 0}, px, kInf, true, 6.5f, {-3, 0, 0}, {-1, 0, 0}},
        {Shape::ChildSphere, {-5, 0, 0}, px, kInf, true, 5.5f, {1, 0, 0}, {-1, 0, 0}},
    };
    for (const CastCase& c : cases) {
        Collider& target = Build(c.shape);
        ExpectHit(Physics::SphereCast(c.origin, 0.5f, c.direction, c.maxDistance), c, target,
                  "sphere cast");
        std::vector<RaycastHit> all;
        // With one active collider the count can only be 1 or 0, so this checks that the gathering
        // form agrees with the single one on what counts as a hit, including the overlapping
        // starts.
        EXPECT_EQ(Physics::SphereCastAll(c.origin, 0.5f, c.direction, all, c.maxDistance),
                  c.hits ? 1 : 0);
    }
}

struct OverlapCase {
    Shape shape;
    Vector3 center;
    bool touches;
};

TEST_F(ShapeQueryTest, SphereOverlapsCountTouchingAndNotAHairBeyond) {
    // The spheres have radius 0.5. The less obvious misses: (0.75, 1.75) is 1.06 from the
    // capsule's cap centre at (0, 1), past the 1.0 at which they touch; (1.2, 1.2) in x-z is 2.4 /
    // √2 - 1, about 0.70, from the diamond's face; and x = 0.4 is 1.6 from the child sphere's
    // centre, past 1.5.
    const OverlapCase cases[] = {
        {Shape::Sphere, {1.5f, 0, 0}, true},  // surfaces touch
        {Shape::Sphere, {1.51f, 0, 0}, false},
        {Shape::Sphere, {0, 0, 0}, true},
        {Shape::Box, {1.5f, 0, 0}, true},
        {Shape::Box, {1.51f, 0, 0}, false},
        {Shape::Box, {1.3f, 1.3f, 0}, true},   // corner 0.42 away
        {Shape::Box, {1.4f, 1.4f, 0}, false},  // corner 0.57 away: boxes have corners
        {Shape::Box, {0, 0, 0}, true},
        {Shape::Box45, {1.8f, 0, 0}, true},      // the diamond's tip reaches out to 1.41
        {Shape::Box45, {1.2f, 0, 1.2f}, false},  // where the unturned box's corner would be
        {Shape::Capsule, {1, 1, 0}, true},       // touching the top cap's side
        {Shape::Capsule, {0, 2, 0}, true},       // touching its top
        {Shape::Capsule, {0.75f, 1.75f, 0}, false},
        {Shape::Capsule, {1.01f, 0, 0}, false},
        {Shape::ScaledSphere, {3.5f, 0, 0}, true},
        {Shape::ScaledSphere, {3.6f, 0, 0}, false},
        {Shape::ScaledCapsule, {1.5f, 0, 0}, true},
        {Shape::ScaledCapsule, {1.6f, 0, 0}, false},
        {Shape::ChildSphere, {3.4f, 0, 0}, true},
        {Shape::ChildSphere, {0.4f, 0, 0}, false},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.shape)) + " at " + ::testing::PrintToString(c.center));
        Collider& target = Build(c.shape);
        // Starts as nulls because a row that expects no touch checks that the first slot is still
        // null. The second slot leaves room for an unwanted extra collider to show up in the
        // count.
        Collider* found[2] = {};
        const int count = Physics::OverlapSphereInto(c.center, 0.5f, found);
        EXPECT_EQ(count, c.touches ? 1 : 0);
        EXPECT_EQ(found[0], c.touches ? &target : nullptr);
        EXPECT_EQ(Physics::OverlapSphereAny(c.center, 0.5f), c.touches);
    }
}

TEST_F(ShapeQueryTest, ClosestPointIsOnTheSurfaceOrThePointItselfInside) {
    struct Case {
        Shape shape;
        Vector3 point;
        Vector3 closest;
    };
    // A point outside a box is clamped on each axis, so (5, 3, 0) gives (1, 1, 0). For a capsule
    // the nearest point on the axis comes first: (3, 0.5, 0) goes to (0, 0.5, 0), then 0.5
    // outwards to (0.5, 0.5, 0).
    const Case cases[] = {
        {Shape::Sphere, {5, 0, 0}, {1, 0, 0}},
        {Shape::Sphere, {0.2f, 0.1f, 0}, {0.2f, 0.1f, 0}},
        {Shape::Box, {5, 3, 0}, {1, 1, 0}},
        {Shape::Box, {0.5f, -0.5f, 0.25f}, {0.5f, -0.5f, 0.25f}},
        {Shape::Box45, {5, 0, 0}, {std::sqrt(2.0f), 0, 0}},
        {Shape::Capsule, {0, 5, 0}, {0, 1.5f, 0}},
        {Shape::Capsule, {3, 0.5f, 0}, {0.5f, 0.5f, 0}},
        {Shape::ScaledSphere, {0, 0, -9}, {0, 0, -3}},
        {Shape::ChildSphere, {2, 4, 0}, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.shape)) + " from " + ::testing::PrintToString(c.point));
        Collider& target = Build(c.shape);
        // The Physics call and the collider's own method must give the same answer, so both are
        // held to the same row.
        EXPECT_TRUE(Near(Physics::ClosestPoint(target, c.point), c.closest, 1e-5f));
        EXPECT_TRUE(Near(target.ClosestPoint(c.point), c.closest, 1e-5f));
    }
}

TEST_F(ShapeQueryTest, BoundsFollowRotationAndScale) {
    // Kept as a copy, since the next Build switches this box off. Extents are half sizes, measured
    // along the world axes.
    const engine::Bounds box45 = Build(Shape::Box45).bounds();
    EXPECT_TRUE(Near(box45.center, {}));
    EXPECT_TRUE(Near(box45.extents, {std::sqrt(2.0f), 1.0f, std::sqrt(2.0f)}, 1e-5f));
    const engine::Bounds capsule = Build(Shape::ScaledCapsule).bounds();
    // The scale is 2 along x only, yet z reaches 1 as well, because the capsule has a single
    // radius.
    EXPECT_TRUE(Near(capsule.extents, {1.0f, 1.5f, 1.0f}));
}

TEST_F(ShapeQueryTest, NegativeSizesAreLoggedAndCountAsZero) {
    engine::CapturingLogSink log;
    // Set up before it wakes, as content does.
    engine::SceneObject& object = Make("bad", {});
    // Adding the component to an active object could wake it with its default radius, before the
    // negative one is set. Switching the object on afterwards is what brings the warning.
    object.SetActive(false);
    auto& sphere = object.AddComponent<engine::SphereCollider>();
    sphere.radius = -1.0f;
    object.SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'bad' has a negative radius"));
    app.Step(kFrame);
    // The query reaches in only to x = 0.1, so a sphere of radius 0 at the origin is missed. Had
    // the sign merely been dropped, radius 1 would overlap it.
    EXPECT_FALSE(Physics::OverlapSphereAny({0.5f, 0, 0}, 0.4f));
    EXPECT_EQ(sphere.bounds().extents, Vector3::zero());
}

}  // namespace
}  // namespace physics_test
