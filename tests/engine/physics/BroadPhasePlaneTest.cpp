/*
 * Checks that the broad phase picks its two sorting axes from the shape of the world and that
 * overlap queries stay exact for each choice. Flat lattices of spheres are laid out in each of the
 * three coordinate planes, the world is stepped, and the axes it reports are compared with the
 * plane. An overlap query is then matched against a brute-force distance test over all spheres.
 * The lattice is destroyed before the next one is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/Physics.hpp"
#include "tests/engine/physics/PhysicsTestSupport.hpp"

namespace physics_test {
namespace {

using BroadPhasePlane = PhysicsFixture;

// Spheres on a 20 x 20 lattice over the two axes given, flat along the third.
std::vector<engine::Vector3> Lattice(int a, int b) {
    std::vector<engine::Vector3> points;
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j) {
            // a and b index x, y and z as 0, 1 and 2 and must differ; the third coordinate stays
            // 0. Points are 3 apart, so each used axis spans 0 to 57.
            float v[3] = {0.0f, 0.0f, 0.0f};
            v[a] = 3.0f * static_cast<float>(i);
            v[b] = 3.0f * static_cast<float>(j);
            points.push_back({v[0], v[1], v[2]});
        }
    return points;
}

TEST_F(BroadPhasePlane, TheColumnsStandAlongTheAxisTheWorldIsThinnestInAndQueriesStayExact) {
    struct Case {
        int a, b;
    };
    for (const Case c : {Case{0, 1}, Case{0, 2}, Case{1, 2}}) {
        SCOPED_TRACE(std::to_string(c.a) + "," + std::to_string(c.b));
        std::vector<engine::SphereCollider*> spheres;
        int n = 0;
        for (const engine::Vector3& p : Lattice(c.a, c.b))
            spheres.push_back(&Sphere("s" + std::to_string(n++), p, 0.5f));
        // The axes and the query are read after a step, once the new spheres have been through a
        // frame.
        app.Step(kFrame);
        EXPECT_EQ(world().broadPhase().firstAxis(), c.a);
        EXPECT_EQ(world().broadPhase().secondAxis(), c.b);

        // Every query agrees with a plain distance check.
        const engine::Vector3 center = spheres[47]->transform().position();
        // Index 47 is row 2, column 7, away from the edges, so all eight neighbours exist.
        // Diagonal ones lie about 4.24 away, inside the reach of 4 plus the sphere radius 0.5, and
        // the next ones lie at 6. With the centre that makes 9.
        std::vector<engine::Collider*> found;
        engine::Physics::OverlapSphere(center, 4.0f, found);
        std::vector<std::string> names;
        for (engine::Collider* collider : found) names.push_back(collider->sceneObject().name());
        std::vector<std::string> expected;
        for (engine::SphereCollider* s : spheres)
            if ((s->transform().position() - center).Magnitude() <= 4.5f)
                expected.push_back(s->sceneObject().name());
        // The query promises no order here, so both lists are sorted before they are compared.
        std::sort(names.begin(), names.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
        EXPECT_EQ(names.size(), 9u);

        // The next lattice reuses the names s0 to s399 and expects a world of another shape, so
        // these objects have to be gone first. The step after the loop runs a frame on the emptied
        // scene.
        for (engine::SphereCollider* s : spheres) engine::Destroy(&s->sceneObject());
        app.Step(kFrame);
    }
}

}  // namespace
}  // namespace physics_test
