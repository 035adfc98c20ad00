#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "tests/engine/physics/PhysicsTestSupport.hpp"

namespace physics_test {
namespace {

using engine::Vector3;

class StepWorkTest : public PhysicsFixture {
protected:
    void Frame() { app.Step(kFrame); }

    std::vector<std::string> Near(Vector3 center, float radius) {
        std::vector<engine::Collider*> found;
        world().OverlapSphere(center, radius, found);
        std::vector<std::string> names;
        for (const engine::Collider* c : found) names.push_back(NameOf(c));
        return names;
    }
};

// A board's worth of still colliders, one of them a child, and one walker.
TEST_F(StepWorkTest, StillCollidersAreNotReshapedNorTheGridRebuilt) {
    for (int i = 0; i < 20; ++i)
        Box("cell", Vector3{static_cast<float>(i) * 2.0f, 0, 0}, Vector3{1, 1, 1});
    engine::SceneObject& holder = Make("holder", Vector3{0, 0, 10});
    engine::BoxCollider& piece = Box("piece", Vector3{0, 0, 10}, Vector3{1, 1, 1});
    piece.transform().SetParent(&holder.transform());
    engine::SphereCollider& walker = Sphere("walker", Vector3{0, 0, -10}, 0.5f);
    walker.sceneObject().AddComponent<engine::Rigidbody>();
    Frame();
    Frame();

    const auto shapes = world().shapesMade();
    const auto builds = world().gridBuilds();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(world().shapesMade(), shapes);
    EXPECT_EQ(world().gridBuilds(), builds);

    walker.transform().SetPosition(Vector3{1, 0, -10});
    Frame();
    EXPECT_EQ(world().shapesMade(), shapes + 1);
    EXPECT_EQ(world().gridBuilds(), builds + 1);

    // Moving the parent moves the child's shape, for a query before the step and after it.
    holder.transform().SetPosition(Vector3{0.3f, 0, 10});
    EXPECT_EQ(Near(Vector3{0.75f, 0, 10}, 0.1f), std::vector<std::string>{"piece"});
    Frame();
    EXPECT_EQ(world().shapesMade(), shapes + 2);
    EXPECT_EQ(Near(Vector3{0.75f, 0, 10}, 0.1f), std::vector<std::string>{"piece"});
    EXPECT_TRUE(Near(Vector3{-0.4f, 0, 10}, 0.1f).empty());

    // A changed field is a changed shape.
    piece.size = Vector3{1.6f, 1, 1};
    EXPECT_EQ(Near(Vector3{1.0f, 0, 10}, 0.05f), std::vector<std::string>{"piece"});
    Frame();
    EXPECT_EQ(world().shapesMade(), shapes + 3);
    EXPECT_EQ(Near(Vector3{1.0f, 0, 10}, 0.05f), std::vector<std::string>{"piece"});
}

// After steps where nothing moved at all, whatever moves a collider's shape, anywhere along its
// chain of transforms (also one that joined the chain since, and a collider enabled since), is
// seen by a query at once and by the steps after. Each move stays within the move tolerance, so
// the query before the step must find it too.
TEST_F(StepWorkTest, AfterQuietStepsEveryChangeOfAShapeIsSeen) {
    // Each case's own chain: grandparent, parent, the collider one unit to the side, and a
    // loose transform beside them.
    struct Chain {
        engine::SceneObject* grandparent;
        engine::SceneObject* parent;
        engine::SphereCollider* collider;
        engine::SceneObject* loose;
        Vector3 base;
    };
    struct Case {
        std::string name;
        // Returns the collider to find and a point its shape reaches now and did not before.
        std::function<std::pair<std::string, Vector3>(Chain&)> change;
    };
    const auto centre = [](const Chain& c) { return c.collider->transform().position(); };
    const std::vector<Case> cases = {
        {"grandparent moved",
         [&](Chain& c) {
             c.grandparent->transform().SetPosition(c.base + Vector3{0.4f, 0, 0});
             return std::pair{c.collider->sceneObject().name(), centre(c)};
         }},
        {"parent turned",
         [&](Chain& c) {
             c.parent->transform().SetLocalRotation(engine::Quaternion::Euler({0, 23, 0}));
             return std::pair{c.collider->sceneObject().name(), centre(c)};
         }},
        {"parent scaled",
         [&](Chain& c) {
             c.parent->transform().SetLocalScale({1.4f, 1.4f, 1.4f});
             return std::pair{c.collider->sceneObject().name(), centre(c)};
         }},
        {"radius grown",
         [&](Chain& c) {
             c.collider->radius = 0.6f;
             return std::pair{c.collider->sceneObject().name(), centre(c) + Vector3{0.5f, 0, 0}};
         }},
        {"grandparent put under a transform that then moves",
         [&](Chain& c) {
             c.grandparent->transform().SetParent(&c.loose->transform());
             Frame();
             Frame();
             c.loose->transform().SetPosition(c.loose->transform().position() +
                                              Vector3{0.4f, 0, 0});
             return std::pair{c.collider->sceneObject().name(), centre(c)};
         }},
        {"collider moved under a transform that then moves",
         [&](Chain& c) {
             c.collider->transform().SetParent(&c.loose->transform());
             Frame();
             Frame();
             c.loose->transform().SetLocalRotation(engine::Quaternion::Euler({0, 0, 23}));
             return std::pair{c.collider->sceneObject().name(), centre(c)};
         }},
        {"collider enabled since the step, then moved",
         [&](Chain& c) {
             engine::SphereCollider& late = Sphere("late", c.base + Vector3{0, 0, 5}, 0.25f);
             late.transform().SetPosition(c.base + Vector3{0, 0, 8});
             return std::pair{std::string("late"), late.transform().position()};
         }},
    };
    float z = 0.0f;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Chain c;
        c.base = Vector3{0, 0, z};
        z += 20.0f;
        c.grandparent = &Make("grandparent", c.base);
        c.parent = &Make("parent", c.base);
        c.parent->transform().SetParent(&c.grandparent->transform());
        c.collider = &Sphere("c" + test.name, c.base + Vector3{1, 0, 0}, 0.25f);
        c.collider->transform().SetParent(&c.parent->transform());
        c.loose = &Make("loose", c.base + Vector3{0, 0, 4});
        Frame();
        Frame();
        const Vector3 before = centre(c);
        const auto [name, probe] = test.change(c);
        ASSERT_GT(Vector3::Distance(probe, before), 0.35f);
        EXPECT_EQ(Near(probe, 0.05f), std::vector<std::string>{name});
        Frame();
        EXPECT_EQ(Near(probe, 0.05f), std::vector<std::string>{name});
        Frame();
        EXPECT_EQ(Near(probe, 0.05f), std::vector<std::string>{name});
    }
}

// After quiet steps that look at no collider at all, each setting or body change a pair reads
// begins or ends that pair at the very next step: a kinematic body's sphere `a` overlapping the
// scenery sphere `b`, which meet only as a trigger pair or when the body hears solid contacts.
TEST_F(StepWorkTest, AfterQuietStepsEverySettingAPairReadsIsSeen) {
    struct Parts {
        engine::SceneObject* holder;
        engine::SphereCollider* a;
        engine::SphereCollider* b;
        engine::Rigidbody* body;  // on a's object, or null
    };
    struct Case {
        std::string name;
        bool aHasBody;
        bool bTrigger;
        std::function<void(Parts&)> change;
        std::vector<std::string> expected;  // enters and exits at the next step
    };
    const std::vector<Case> cases = {
        {"b turned trigger",
         true,
         false,
         [](Parts& p) { p.b->isTrigger = true; },
         {"a TriggerEnter b(Untagged)"}},
        {"a turned trigger",
         true,
         false,
         [](Parts& p) { p.a->isTrigger = true; },
         {"a TriggerEnter b(Untagged)"}},
        {"trigger turned solid",
         true,
         true,
         [](Parts& p) { p.b->isTrigger = false; },
         {"a TriggerExit b(Untagged)"}},
        {"body hears solid contacts",
         true,
         false,
         [](Parts& p) { p.body->reportsSolidContacts = true; },
         {"a CollisionEnter b(Untagged)"}},
        {"body turned dynamic",
         true,
         false,
         [](Parts& p) {
             p.body->usesGravity = false;
             p.body->isKinematic = false;
         },
         {"a CollisionEnter b(Untagged)"}},
        {"body disabled",
         true,
         true,
         [](Parts& p) { p.body->SetEnabled(false); },
         {"a TriggerExit b(Untagged)"}},
        {"body added on a parent",
         false,
         true,
         [](Parts& p) { p.holder->AddComponent<engine::Rigidbody>(); },
         {"a TriggerEnter b(Untagged)"}},
        {"same bits written",
         true,
         true,
         [](Parts& p) {
             p.b->isTrigger = true;
             p.body->isKinematic = true;
             p.a->radius = 0.5f;
         },
         {}},
    };
    float z = 0.0f;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Vector3 base{0, 0, z};
        z += 20.0f;
        Parts p;
        p.holder = &Make("holder", base);
        p.a = &Sphere("a", base, 0.5f);
        p.a->transform().SetParent(&p.holder->transform());
        p.a->sceneObject().AddComponent<ContactJournal>(journal);
        p.body = test.aHasBody ? &p.a->sceneObject().AddComponent<engine::Rigidbody>() : nullptr;
        p.b = &Sphere("b", base + Vector3{0.6f, 0, 0}, 0.5f);
        p.b->isTrigger = test.bTrigger;
        Frame();
        Frame();
        const auto refreshes = world().refreshes();
        Frame();
        Frame();
        EXPECT_EQ(world().refreshes(), refreshes);
        Take();
        test.change(p);
        Frame();
        std::vector<std::string> seen;
        for (const std::string& line : Take())
            if (line.find("Stay") == std::string::npos) seen.push_back(line);
        EXPECT_EQ(seen, test.expected);
        p.holder->SetActive(false);
        p.b->sceneObject().SetActive(false);
        Frame();
        Take();
    }
}

// Among colliders coming and going by the hundred, a step looks again at exactly the colliders
// something changed for: those below a moved transform, one whose field took other bits, every
// one of a chain too deep to keep (at every step); and each is found where it is now.
TEST_F(StepWorkTest, AStepLooksAgainAtExactlyTheCollidersThatChanged) {
    std::vector<engine::SceneObject*> churn;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 150; ++i)
            churn.push_back(
                &Sphere("churn", Vector3{static_cast<float>(i), 0, -20}, 0.2f).sceneObject());
        Frame();
        std::vector<engine::SceneObject*> kept;
        for (std::size_t i = 0; i < churn.size(); ++i) {
            if (i % 2 == 0)
                engine::Destroy(churn[i]);
            else
                kept.push_back(churn[i]);
        }
        churn.swap(kept);
        Frame();
    }
    engine::SceneObject& parent = Make("parent", Vector3{0, 0, 0});
    std::vector<engine::SphereCollider*> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(&Sphere("child", Vector3{static_cast<float>(i), 0, 0}, 0.2f));
        children.back()->transform().SetParent(&parent.transform());
    }
    engine::SphereCollider& lone = Sphere("lone", Vector3{0, 0, 5}, 0.2f);
    // Five levels: more than a kept chain holds.
    engine::SceneObject* top = &Make("top", Vector3{0, 0, 10});
    engine::Transform* at = &top->transform();
    for (int level = 0; level < 4; ++level) {
        engine::SceneObject& next = Make("level", Vector3{0, 0, 10});
        next.transform().SetParent(at);
        at = &next.transform();
    }
    engine::SphereCollider& deep = Sphere("deep", Vector3{0, 0, 10}, 0.2f);
    deep.transform().SetParent(at);
    Frame();
    Frame();

    struct Case {
        std::string name;
        std::function<engine::Collider*()> change;  // the collider to look for afterwards
        int refreshed;                              // besides the deep one
        int reshaped;
    };
    const std::vector<Case> cases = {
        {"nothing", [&]() { return &lone; }, 0, 0},
        {"parent moved",
         [&]() {
             parent.transform().SetPosition(Vector3{0.3f, 0, 0});
             return children[2];
         },
         3, 3},
        {"a child turned",
         [&]() {
             children[1]->transform().SetLocalRotation(engine::Quaternion::Euler({0, 30, 0}));
             return children[1];
         },
         1, 1},
        {"lone moved and moved back",
         [&]() {
             lone.transform().SetPosition(Vector3{0, 0, 6});
             lone.transform().SetPosition(Vector3{0, 0, 5});
             return &lone;
         },
         1, 1},
        {"lone's radius, same bits",
         [&]() {
             lone.radius = 0.2f;
             return &lone;
         },
         0, 0},
        {"lone's centre",
         [&]() {
             lone.center = Vector3{0.3f, 0, 0};
             return &lone;
         },
         1, 1},
        {"survivors of the churn moved",
         [&]() {
             for (engine::SceneObject* o : churn)
                 o->transform().SetPosition(o->transform().position() + Vector3{0, 0, 0.3f});
             return churn.back()->GetComponent<engine::SphereCollider>();
         },
         static_cast<int>(churn.size()), static_cast<int>(churn.size())},
        {"top of the deep chain moved",
         [&]() {
             top->transform().SetPosition(Vector3{0.3f, 0, 10});
             return &deep;
         },
         0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto refreshes = world().refreshes();
        const auto shapes = world().shapesMade();
        engine::Collider* moved = test.change();
        const Vector3 centre = moved->bounds().center;
        Frame();
        // The deep collider is looked at (and made afresh) at every step.
        EXPECT_EQ(world().refreshes() - refreshes, test.refreshed + 1);
        EXPECT_EQ(world().shapesMade() - shapes, test.reshaped + 1);
        std::vector<engine::Collider*> found;
        world().OverlapSphere(centre, 0.01f, found);
        EXPECT_NE(std::find(found.begin(), found.end(), moved), found.end());
    }
    // The deep chain's top moved: the deep collider is found where it went.
    EXPECT_EQ(Near(Vector3{0.3f, 0, 10}, 0.05f), std::vector<std::string>{"deep"});
}

// A body walking out of its grid entry at every step, in a world large enough that a few such
// wait outside the grid between builds: it meets and leaves each post it passes at the very
// step its shape does, whether the post is found in the grid or the walker outside it.
TEST_F(StepWorkTest, AWalkerLeavingItsEntryMeetsWhatItPassesOnTime) {
    for (int i = 0; i < 200; ++i)
        Sphere("far", Vector3{static_cast<float>(i) * 3.0f, 0, 100}, 0.5f);
    std::vector<float> posts;
    for (int k = 0; k < 5; ++k) {
        posts.push_back(3.0f * static_cast<float>(k) + 2.13f);
        Sphere("post" + std::to_string(k), Vector3{posts.back(), 0, 0}, 0.3f).isTrigger = true;
    }
    engine::SphereCollider& walker = Sphere("walker", Vector3{-1, 0, 0}, 0.5f);
    walker.sceneObject().AddComponent<engine::Rigidbody>().isKinematic = true;
    walker.sceneObject().AddComponent<ContactJournal>(journal);
    Frame();
    Take();

    const auto builds = world().gridBuilds();
    std::vector<bool> touching(posts.size(), false);
    constexpr int kSteps = 24;
    for (int s = 1; s <= kSteps; ++s) {
        SCOPED_TRACE(s);
        const float x = -1.0f + 0.7f * static_cast<float>(s);
        walker.transform().SetPosition(Vector3{x, 0, 0});
        Frame();
        std::vector<std::string> exits;
        std::vector<std::string> enters;
        std::vector<std::string> stays;
        for (std::size_t k = 0; k < posts.size(); ++k) {
            const bool now = std::abs(x - posts[k]) <= 0.8f;
            const std::string post = "post" + std::to_string(k) + "(Untagged)";
            if (touching[k] && !now) exits.push_back("walker TriggerExit " + post);
            if (!touching[k] && now) enters.push_back("walker TriggerEnter " + post);
            if (touching[k] && now) stays.push_back("walker TriggerStay " + post);
            touching[k] = now;
        }
        std::vector<std::string> expected = exits;
        expected.insert(expected.end(), enters.begin(), enters.end());
        expected.insert(expected.end(), stays.begin(), stays.end());
        EXPECT_EQ(Take(), expected);
    }
    // Out of its entry at every step, yet the grid was built again only now and then.
    EXPECT_GT(world().gridBuilds(), builds);
    EXPECT_LE(world().gridBuilds() - builds, kSteps / 4);
}

// A crowd of one layer around a few of another: each layer's entries sit apart in the grid, so a
// query, a cast and the pair search for one layer find exactly theirs, and an object whose layer
// changed after the build is still found under its new layer before the next step.
TEST_F(StepWorkTest, LayersApartInCrowdedColumnsAndAfterALayerChange) {
    for (int i = 0; i < 40; ++i)
        Sphere("crowd", Vector3{static_cast<float>(i % 8) * 0.5f, 0, static_cast<float>(i / 8)},
               0.2f, 3);
    engine::SphereCollider& foe = Sphere("foe", Vector3{1, 0, 1}, 0.2f, 4);
    auto& body = foe.sceneObject().AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.reportsSolidContacts = true;
    Sphere("other", Vector3{2, 0, 2}, 0.2f, 5);
    world().IgnoreLayerCollision(4, 3);
    Frame();
    const engine::LayerMask foes = engine::LayerMask::Of(4);
    std::vector<engine::Collider*> found;
    world().OverlapSphere(Vector3{1, 0, 1}, 3.0f, found, foes);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(NameOf(found[0]), "foe");
    const auto hit = world().Raycast(Vector3{-5, 0, 1}, Vector3{1, 0, 0}, 20.0f, foes);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(NameOf(hit->collider), "foe");
    // The foe overlaps the crowd but its layer ignores theirs.
    EXPECT_EQ(world().contactPairCount(), 0);

    engine::SceneObject& turned = found[0]->sceneObject();
    world().OverlapSphere(Vector3{2, 0, 2}, 0.1f, found, engine::LayerMask::Of(5));
    ASSERT_EQ(found.size(), 1u);
    found[0]->sceneObject().SetLayer(4);
    turned.SetLayer(5);
    world().OverlapSphere(Vector3{1.5f, 0, 1.5f}, 1.0f, found, foes);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(NameOf(found[0]), "other");
    Frame();
    world().OverlapSphere(Vector3{1.5f, 0, 1.5f}, 1.0f, found, foes);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(NameOf(found[0]), "other");
    // Layer 5 collides with the crowd: the foe's contacts with it begin.
    EXPECT_GT(world().contactPairCount(), 0);
}

// The lane game's world: kinematic bodies meeting through triggers. Its steps never run the
// dynamics, and its contacts are told all the same; one dynamic body brings the dynamics in.
TEST_F(StepWorkTest, AWorldOfKinematicBodiesRunsNoDynamics) {
    for (int i = 0; i < 10; ++i) {
        engine::SphereCollider& unit =
            Sphere("unit", Vector3{static_cast<float>(i) * 0.5f, 0, 0}, 0.4f);
        unit.isTrigger = true;
        unit.sceneObject().AddComponent<engine::Rigidbody>();
    }
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(world().dynamicsSteps(), 0);
    EXPECT_EQ(world().contactPairCount(), 9);

    engine::SphereCollider& ball = Sphere("ball", Vector3{0, 10, 0}, 0.5f);
    ball.sceneObject().AddComponent<engine::Rigidbody>().isKinematic = false;
    Frame();
    Frame();
    EXPECT_EQ(world().dynamicsSteps(), 2);
    EXPECT_LT(ball.transform().position().y, 10.0f);
}

}  // namespace
}  // namespace physics_test
