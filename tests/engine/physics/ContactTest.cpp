// Trigger and collision contacts: who hears what, in which order, across frames, and what
// happens when colliders go away (or listeners make them go away) in the middle.

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "tests/engine/physics/PhysicsTestSupport.hpp"

namespace physics_test {
namespace {

using engine::Collider;
using engine::Ref;
using engine::SceneObject;
using engine::SphereCollider;
using engine::Vector3;
using math_test::Near;
using Lines = std::vector<std::string>;

// Runs some work in its first update, after that frame's physics step.
class Chore : public engine::Component {
public:
    explicit Chore(std::function<void()> work) : _work(std::move(work)) {}
    void OnUpdate() override {
        if (!_work) return;
        auto work = std::move(_work);
        _work = nullptr;
        work();
    }

private:
    std::function<void()> _work;
};

class ContactTest : public PhysicsFixture {
protected:
    // A sphere on its own object, with a journal; a trigger and a body when asked.
    SphereCollider& Unit(const std::string& name, Vector3 at, const std::string& tag, float radius,
                         bool trigger = false, bool body = false) {
        SceneObject& object = Make(name, at, 0, tag);
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.radius = radius;
        sphere.isTrigger = trigger;
        if (body) object.AddComponent<engine::Rigidbody>();
        object.AddComponent<ContactJournal>(journal);
        return sphere;
    }
    SphereCollider& Tower(Vector3 at = {}) { return Unit("tower", at, "Tower", 2.0f, true, true); }
    SphereCollider& Grunt(const std::string& name, Vector3 at) {
        return Unit(name, at, "Enemy", 0.5f);
    }
};

TEST_F(ContactTest, TriggersEnterStayAndExitAcrossFrames) {
    Tower();
    Collider& grunt = Grunt("grunt", {5, 0, 0});
    app.Step(kFrame);
    EXPECT_EQ(Take(), Lines{});

    grunt.transform().SetPosition({2, 0, 0});
    app.Step(kFrame);
    EXPECT_EQ(Take(),
              (Lines{"tower TriggerEnter grunt(Enemy)", "grunt TriggerEnter tower(Tower)"}));
    EXPECT_EQ(world().contactPairCount(), 1);
    app.Step(kFrame);
    EXPECT_EQ(Take(), (Lines{"tower TriggerStay grunt(Enemy)", "grunt TriggerStay tower(Tower)"}));

    grunt.transform().SetPosition({2.5f, 0, 0});  // surfaces touching still counts
    app.Step(kFrame);
    EXPECT_EQ(Take(), (Lines{"tower TriggerStay grunt(Enemy)", "grunt TriggerStay tower(Tower)"}));
    grunt.transform().SetPosition({2.51f, 0, 0});
    app.Step(kFrame);
    EXPECT_EQ(Take(), (Lines{"tower TriggerExit grunt(Enemy)", "grunt TriggerExit tower(Tower)"}));
    EXPECT_EQ(world().contactPairCount(), 0);
    app.Step(kFrame);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(ContactTest, TriggersNeedARigidbodyOnOneSide) {
    struct Case {
        bool towerBody;
        bool gruntBody;
        bool heard;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, true},
                         Case{false, true, true}, Case{true, true, true}}) {
        SCOPED_TRACE(::testing::Message() << "bodies " << c.towerBody << c.gruntBody);
        Collider& tower = Unit("tower", {}, "Tower", 2.0f, true, c.towerBody);
        Collider& grunt = Unit("grunt", {1, 0, 0}, "Enemy", 0.5f, false, c.gruntBody);
        app.Step(kFrame);
        const Lines expected =
            c.heard ? Lines{"tower TriggerEnter grunt(Enemy)", "grunt TriggerEnter tower(Tower)"}
                    : Lines{};
        EXPECT_EQ(Take(), expected);
        engine::Destroy(&tower.sceneObject());
        engine::Destroy(&grunt.sceneObject());
        app.Step(kFrame);
        Take();
    }
}

TEST_F(ContactTest, AStepTellsExitsThenEntersThenStaysEachByCreationOrder) {
    Tower();
    Collider& a = Grunt("A", {1.5f, 0, 0});
    Grunt("B", {0, 0, -1.9f});
    Collider& c = Grunt("C", {10, 0, 0});
    // Made last, so in its pair with B it is B that is told first.
    Unit("mine", {0, 0, -3.5f}, "Mine", 1.2f, true, true);
    app.Step(kFrame);
    EXPECT_EQ(Take(), (Lines{"tower TriggerEnter A(Enemy)", "A TriggerEnter tower(Tower)",
                             "tower TriggerEnter B(Enemy)", "B TriggerEnter tower(Tower)",
                             "B TriggerEnter mine(Mine)", "mine TriggerEnter B(Enemy)"}));

    a.transform().SetPosition({10, 0, 10});
    c.transform().SetPosition({-1.5f, 0, 0});
    app.Step(kFrame);
    EXPECT_EQ(Take(), (Lines{"tower TriggerExit A(Enemy)", "A TriggerExit tower(Tower)",
                             "tower TriggerEnter C(Enemy)", "C TriggerEnter tower(Tower)",
                             "tower TriggerStay B(Enemy)", "B TriggerStay tower(Tower)",
                             "B TriggerStay mine(Mine)", "mine TriggerStay B(Enemy)"}));
}

TEST_F(ContactTest, DisablingAColliderEndsItsContactsAtTheNextStep) {
    Tower();
    Collider& grunt = Grunt("grunt", {1, 0, 0});
    app.Step(kFrame);
    Take();

    grunt.SetEnabled(false);
    EXPECT_EQ(Take(), Lines{});  // told at the step, not from inside SetEnabled
    app.Step(kFrame);
    EXPECT_EQ(Take(), (Lines{"tower TriggerExit grunt(Enemy)", "grunt TriggerExit tower(Tower)"}));
    app.Step(kFrame);
    EXPECT_EQ(Take(), Lines{});

    grunt.SetEnabled(true);
    app.Step(kFrame);
    EXPECT_EQ(Take(),
              (Lines{"tower TriggerEnter grunt(Enemy)", "grunt TriggerEnter tower(Tower)"}));

    // An inactive object hears nothing itself; the other side still hears the exit.
    grunt.sceneObject().SetActive(false);
    app.Step(kFrame);
    EXPECT_EQ(Take(), (Lines{"tower TriggerExit grunt(Enemy)"}));
    grunt.sceneObject().SetActive(true);
    app.Step(kFrame);
    EXPECT_EQ(Take(),
              (Lines{"tower TriggerEnter grunt(Enemy)", "grunt TriggerEnter tower(Tower)"}));

    // Off and on again between two steps: the old contact ends, a new one begins.
    grunt.SetEnabled(false);
    grunt.SetEnabled(true);
    app.Step(kFrame);
    EXPECT_EQ(Take(),
              (Lines{"tower TriggerExit grunt(Enemy)", "grunt TriggerExit tower(Tower)",
                     "tower TriggerEnter grunt(Enemy)", "grunt TriggerEnter tower(Tower)"}));
}

TEST_F(ContactTest, DestroyingAColliderTellsTheSurvivorDuringTheDestruction) {
    Collider& tower = Tower();
    Collider& grunt = Grunt("grunt", {1, 0, 0});
    Collider& brute = Grunt("brute", {-1, 0, 0});
    app.Step(kFrame);
    Take();

    Ref<Collider> gone(grunt);
    engine::Destroy(&grunt.sceneObject());
    app.Step(kFrame);  // the frame's step still sees it; the exit comes with its destruction
    EXPECT_EQ(Take(), (Lines{"tower TriggerStay grunt(Enemy)", "grunt TriggerStay tower(Tower)",
                             "tower TriggerStay brute(Enemy)", "brute TriggerStay tower(Tower)",
                             "tower TriggerExit grunt(Enemy)"}));
    EXPECT_FALSE(gone);
    app.Step(kFrame);
    EXPECT_EQ(Take(), (Lines{"tower TriggerStay brute(Enemy)", "brute TriggerStay tower(Tower)"}));

    // The trigger side going: the survivor hears it, here for a collider component alone.
    engine::Destroy(&tower);
    app.Step(kFrame);
    EXPECT_EQ(Take(), (Lines{"tower TriggerStay brute(Enemy)", "brute TriggerStay tower(Tower)",
                             "brute TriggerExit tower(Tower)"}));
    app.Step(kFrame);
    EXPECT_EQ(Take(), Lines{});
    EXPECT_EQ(world().contactPairCount(), 0);

    // Switched off after the step and destroyed in the same frame: the survivor hears the
    // exit once, with the destruction.
    Unit("tower2", {}, "Tower", 2.0f, true, true);
    app.Step(kFrame);
    Take();
    brute.sceneObject().AddComponent<Chore>([&brute] {
        brute.SetEnabled(false);
        engine::Destroy(&brute.sceneObject());
    });
    app.Step(kFrame);
    // Brute is the older of the two, so its side is told first.
    EXPECT_EQ(Take(), (Lines{"brute TriggerStay tower2(Tower)", "tower2 TriggerStay brute(Enemy)",
                             "tower2 TriggerExit brute(Enemy)"}));
    app.Step(kFrame);
    EXPECT_EQ(Take(), Lines{});
}

// The body here asks for solid contacts while code moves it; a dynamic body would be pushed out
// of the rock (the dynamics tests cover that).
TEST_F(ContactTest, SolidCollidersTouchWhenOneBodyAsksForThem) {
    Collider& a = Unit("a", {}, "Hero", 1.0f);
    auto& body = a.sceneObject().AddComponent<engine::Rigidbody>();
    body.reportsSolidContacts = true;
    Collider& b = Unit("b", {3, 0, 0}, "Rock", 1.0f);
    app.Step(kFrame);
    EXPECT_EQ(Take(), Lines{});

    b.transform().SetPosition({1.5f, 0, 0});
    app.Step(kFrame);
    EXPECT_EQ(Take(), (Lines{"a CollisionEnter b(Rock)", "b CollisionEnter a(Hero)"}));
    auto& aHeard = a.GetComponent<ContactJournal>()->collisions;
    auto& bHeard = b.GetComponent<ContactJournal>()->collisions;
    ASSERT_EQ(aHeard.size(), 1u);
    ASSERT_EQ(bHeard.size(), 1u);
    EXPECT_EQ(aHeard[0].collider, &b);
    EXPECT_EQ(aHeard[0].thisCollider, &a);
    EXPECT_EQ(aHeard[0].rigidbody, nullptr);
    EXPECT_EQ(&aHeard[0].sceneObject(), &b.sceneObject());
    EXPECT_TRUE(Near(aHeard[0].normal, {-1, 0, 0}));
    EXPECT_TRUE(Near(aHeard[0].point, {0.75f, 0, 0}));
    EXPECT_FLOAT_EQ(aHeard[0].penetration, 0.5f);
    EXPECT_EQ(bHeard[0].collider, &a);
    EXPECT_EQ(bHeard[0].rigidbody, &body);
    EXPECT_TRUE(Near(bHeard[0].normal, {1, 0, 0}));
    EXPECT_TRUE(Near(bHeard[0].point, {0.75f, 0, 0}));

    b.transform().SetPosition({1.8f, 0, 0});
    app.Step(kFrame);
    EXPECT_EQ(Take(), (Lines{"a CollisionStay b(Rock)", "b CollisionStay a(Hero)"}));
    EXPECT_NEAR(aHeard.back().penetration, 0.2f, 1e-5f);

    b.transform().SetPosition({2.1f, 0, 0});
    app.Step(kFrame);
    EXPECT_EQ(Take(), (Lines{"a CollisionExit b(Rock)", "b CollisionExit a(Hero)"}));
    EXPECT_NEAR(aHeard.back().penetration, 0.2f, 1e-5f);  // the last contact

    // Kinematic against scenery reports nothing; turned into a trigger it reports a trigger.
    b.transform().SetPosition({1.5f, 0, 0});
    body.reportsSolidContacts = false;
    app.Step(kFrame);
    EXPECT_EQ(Take(), Lines{});
    b.isTrigger = true;
    app.Step(kFrame);
    EXPECT_EQ(Take(), (Lines{"a TriggerEnter b(Rock)", "b TriggerEnter a(Hero)"}));

    // Back to solid, asking again: the trigger contact exits before the collision enters.
    b.isTrigger = false;
    body.reportsSolidContacts = true;
    app.Step(kFrame);
    EXPECT_EQ(Take(), (Lines{"a TriggerExit b(Rock)", "b TriggerExit a(Hero)",
                             "a CollisionEnter b(Rock)", "b CollisionEnter a(Hero)"}));
}

TEST_F(ContactTest, BoxesTouchAlongTheirShallowestAxis) {
    SceneObject& crate = Make("crate", {});
    crate.AddComponent<engine::BoxCollider>().size = Vector3::one() * 2.0f;
    crate.AddComponent<engine::Rigidbody>().reportsSolidContacts = true;
    auto& crateJournal = crate.AddComponent<ContactJournal>(journal);
    SceneObject& wall = Make("wall", {1.8f, 0.5f, 0});
    wall.AddComponent<engine::BoxCollider>().size = Vector3::one() * 2.0f;
    wall.AddComponent<ContactJournal>(journal);
    app.Step(kFrame);
    EXPECT_EQ(Take(), (Lines{"crate CollisionEnter wall(Untagged)",
                             "wall CollisionEnter crate(Untagged)"}));
    ASSERT_EQ(crateJournal.collisions.size(), 1u);
    EXPECT_TRUE(Near(crateJournal.collisions[0].normal, {-1, 0, 0}));
    EXPECT_NEAR(crateJournal.collisions[0].penetration, 0.2f, 1e-5f);

    // Turned 45 degrees it reaches 1.41 along x: the wall now overlaps it further.
    crate.transform().SetEulerAngles({0, 45, 0});
    app.Step(kFrame);
    EXPECT_NEAR(crateJournal.collisions.back().penetration, std::sqrt(2.0f) + 1.0f - 1.8f, 1e-4f);
}

TEST_F(ContactTest, ABodyOnAParentHearsItsChildrensContactsAndItsOwnCollidersNeverPair) {
    SceneObject& unit = Make("unit", {}, 0, "Hero");
    unit.AddComponent<engine::Rigidbody>();
    unit.AddComponent<ContactJournal>(journal);
    SceneObject& sensor = unit.CreateChild("sensor");
    sensor.SetTag("Hero");
    auto& range = sensor.AddComponent<SphereCollider>();
    range.radius = 2.0f;
    range.isTrigger = true;
    sensor.AddComponent<ContactJournal>(journal);
    SceneObject& hull = unit.CreateChild("hull");
    hull.AddComponent<SphereCollider>().radius = 0.5f;  // inside the sensor, same body
    hull.AddComponent<ContactJournal>(journal);
    Grunt("grunt", {1.5f, 0, 0});
    app.Step(kFrame);
    EXPECT_EQ(Take(), (Lines{"sensor TriggerEnter grunt(Enemy)", "unit TriggerEnter grunt(Enemy)",
                             "grunt TriggerEnter sensor(Hero)"}));
    EXPECT_EQ(range.attachedRigidbody(), unit.GetComponent<engine::Rigidbody>());

    // Without the body, nothing on either side has one: the contact ends.
    unit.GetComponent<engine::Rigidbody>()->SetEnabled(false);
    EXPECT_EQ(range.attachedRigidbody(), nullptr);
    app.Step(kFrame);
    EXPECT_EQ(Take(), (Lines{"sensor TriggerExit grunt(Enemy)", "unit TriggerExit grunt(Enemy)",
                             "grunt TriggerExit sensor(Hero)"}));
    unit.GetComponent<engine::Rigidbody>()->SetEnabled(true);
    app.Step(kFrame);
    EXPECT_EQ(Take(), (Lines{"sensor TriggerEnter grunt(Enemy)", "unit TriggerEnter grunt(Enemy)",
                             "grunt TriggerEnter sensor(Hero)"}));
}

// Ends contacts from inside the calls: A's collider goes off, B's object is destroyed, and a
// crowd of new colliders arrives (one of them in range).
class Havoc : public engine::Component, public engine::ContactListener {
public:
    explicit Havoc(std::function<void()> onB) : _onB(std::move(onB)) {}
    void OnTriggerEnter(Collider& other) override {
        if (other.sceneObject().name() == "A") other.SetEnabled(false);
        if (other.sceneObject().name() == "B") {
            engine::Destroy(&other.sceneObject());
            _onB();
        }
    }

private:
    std::function<void()> _onB;
};

TEST_F(ContactTest, ListenersMayEndAndStartContactsWhileBeingTold) {
    Collider& tower = Tower();
    tower.sceneObject().AddComponent<Havoc>([this] {
        for (int i = 0; i < 40; ++i) Sphere("far" + std::to_string(i), {50.0f + i, 0, 0}, 0.5f);
        Grunt("C", {0, 0, -1});
    });
    Collider& a = Grunt("A", {1, 0, 0});
    Ref<Collider> b(Grunt("B", {-1, 0, 0}));
    app.Step(kFrame);
    // Everything found at the step is told, even to the side that was switched off meanwhile;
    // B's destruction at the end of the frame ends its contact at once.
    EXPECT_EQ(Take(), (Lines{"tower TriggerEnter A(Enemy)", "A TriggerEnter tower(Tower)",
                             "tower TriggerEnter B(Enemy)", "B TriggerEnter tower(Tower)",
                             "tower TriggerExit B(Enemy)"}));
    EXPECT_FALSE(b);
    EXPECT_FALSE(a.enabled());
    app.Step(kFrame);
    EXPECT_EQ(Take(), (Lines{"tower TriggerExit A(Enemy)", "A TriggerExit tower(Tower)",
                             "tower TriggerEnter C(Enemy)", "C TriggerEnter tower(Tower)"}));
    app.Step(kFrame);
    EXPECT_EQ(Take(), (Lines{"tower TriggerStay C(Enemy)", "C TriggerStay tower(Tower)"}));
}

// Switches its own object off when something enters.
class Fainter : public engine::Component, public engine::ContactListener {
public:
    void OnTriggerEnter(Collider&) override { sceneObject().SetActive(false); }
};

TEST_F(ContactTest, ListenersHearWhileTheirObjectIsActiveEvenWhenDisabledThemselves) {
    Collider& tower = Tower();
    tower.GetComponent<ContactJournal>()->SetEnabled(false);  // still hears
    SceneObject& shy = Make("shy", {1, 0, 0}, 0, "Enemy");
    shy.AddComponent<SphereCollider>().radius = 0.5f;
    shy.AddComponent<Fainter>();
    shy.AddComponent<ContactJournal>(journal);  // after the fainter: hears nothing
    app.Step(kFrame);
    EXPECT_EQ(Take(), (Lines{"tower TriggerEnter shy(Enemy)"}));
    app.Step(kFrame);
    EXPECT_EQ(Take(), (Lines{"tower TriggerExit shy(Enemy)"}));
}

TEST_F(ContactTest, IgnoredLayerPairsMakeNoContacts) {
    Collider& tower = Tower();
    tower.sceneObject().SetLayer(8);
    Grunt("ghost", {1, 0, 0}).sceneObject().SetLayer(9);
    Grunt("grunt", {-1, 0, 0});
    engine::Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(engine::Physics::IsLayerCollisionIgnored(9, 8));
    EXPECT_FALSE(engine::Physics::IsLayerCollisionIgnored(8, 8));
    app.Step(kFrame);
    EXPECT_EQ(Take(),
              (Lines{"tower TriggerEnter grunt(Enemy)", "grunt TriggerEnter tower(Tower)"}));

    engine::Physics::IgnoreLayerCollision(9, 8, false);
    app.Step(kFrame);
    EXPECT_EQ(Take(), (Lines{"tower TriggerEnter ghost(Enemy)", "ghost TriggerEnter tower(Tower)",
                             "tower TriggerStay grunt(Enemy)", "grunt TriggerStay tower(Tower)"}));
}

}  // namespace
}  // namespace physics_test
