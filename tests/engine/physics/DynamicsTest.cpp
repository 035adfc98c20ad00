/*
 * Steps a small scene frame by frame and checks how dynamic bodies move under gravity, forces,
 * damping, friction, bounce, mass and joints. Most tests build colliders through the fixture, turn
 * some into dynamic bodies with Dynamic(), advance time with Seconds() or app.Step(), and then
 * compare positions and velocities with values worked out by hand. Contact reports travel through
 * the fixture's journal and are read back with Take(). Stepper covers the step callbacks, and a
 * last test without the fixture checks angle smoothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/math/MathUtil.hpp"
#include "engine/physics/PhysicsMaterial.hpp"
#include "engine/physics/PointJoint.hpp"
#include "tests/engine/physics/PhysicsTestSupport.hpp"

namespace {

using engine::CombineMode;
using engine::ForceMode;
using engine::PhysicsMaterial;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Vector3;
using physics_test::kFrame;

class DynamicsTest : public physics_test::PhysicsFixture {
protected:
    // Adds a body to the collider's own object and clears isKinematic, so the simulation moves it.
    // A Rigidbody added without this helper, like the pusher's further down, is moved by code
    // instead.
    Rigidbody& Dynamic(engine::Collider& collider, float mass = 1.0f) {
        auto& body = collider.sceneObject().AddComponent<Rigidbody>();
        body.isKinematic = false;
        body.mass = mass;
        return body;
    }
    // One unit thick and centred at -0.5, so its top face lies at y = 0 and a resting body's
    // height equals its half size.
    engine::BoxCollider& Floor() { return Box("floor", {0, -0.5f, 0}, {40, 1, 40}); }
    // Rounds to the nearest whole number of steps. A plain cast could lose a frame when the float
    // division lands just under the whole number, and the exact travel formula below counts on 60
    // steps for one second.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) app.Step(kFrame);
    }
};

TEST_F(DynamicsTest, AFreeBodyFallsAtGravityAndForcesGoByTheirMode) {
    Rigidbody& body = Dynamic(Sphere("ball", {0, 100, 0}, 0.5f));
    Seconds(1.0f);
    EXPECT_NEAR(body.linearVelocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(body.linearVelocity().x, 0.0f, 1e-6f);
    // Velocity first, then position: n steps travel g dt² n(n + 1) / 2.
    EXPECT_NEAR(body.transform().position().y, 100.0f - 9.81f * kFrame * kFrame * 60 * 61 / 2,
                1e-3f);

    // With a push of 4, a mass of 2 and one step of 1/60 s: Force gives 4 / 2 / 60 = 0.033,
    // Acceleration ignores the mass and gives 4 / 60 = 0.067, Impulse divides by mass only and
    // gives 2, VelocityChange gives 4 as it is.
    struct Case {
        ForceMode mode;
        float expected;  // speed after one step of 4 along x on a mass of 2
    };
    float x = 0.0f;
    for (const Case& c : {Case{ForceMode::Force, 4.0f / 2.0f * kFrame},
                          Case{ForceMode::Acceleration, 4.0f * kFrame},
                          Case{ForceMode::Impulse, 2.0f}, Case{ForceMode::VelocityChange, 4.0f}}) {
        x += 10.0f;  // apart from the one before, which goes at the frame's end
        Rigidbody& pushed = Dynamic(Sphere("pushed", {x, 50, 0}, 0.5f), 2.0f);
        pushed.usesGravity = false;
        pushed.AddForce({4, 0, 0}, c.mode);
        app.Step(kFrame);
        EXPECT_NEAR(pushed.linearVelocity().x, c.expected, 1e-5f) << static_cast<int>(c.mode);
        // Applied once: the next step keeps the speed.
        app.Step(kFrame);
        EXPECT_NEAR(pushed.linearVelocity().x, c.expected, 1e-5f);
        engine::Destroy(&pushed.sceneObject());
    }
}

TEST_F(DynamicsTest, DampingSlowsByItsShareOfTheStepAndNeverTurnsBack) {
    Rigidbody& body = Dynamic(Sphere("ball", {0, 0, 0}, 0.5f));
    body.usesGravity = false;
    body.linearDamping = 2.0f;
    body.angularDamping = 3.0f;
    body.SetLinearVelocity({10, 0, 0});
    body.SetAngularVelocity({0, 6, 0});
    app.Step(kFrame);
    // Each damping value takes its share of the step: 10 * (1 - 2/60) = 9.667 for the linear speed
    // and 6 * (1 - 3/60) = 5.7 for the spin.
    EXPECT_NEAR(body.linearVelocity().x, 10.0f * (1.0f - 2.0f * kFrame), 1e-4f);
    EXPECT_NEAR(body.angularVelocity().y, 6.0f * (1.0f - 3.0f * kFrame), 1e-4f);
    // Here 100 / 60 = 1.67, so an unclamped factor would be -0.67 and reverse the motion. The
    // speed must stop at exactly zero, which is why the check uses equality.
    body.linearDamping = 100.0f;  // more than a step's worth
    app.Step(kFrame);
    EXPECT_EQ(body.linearVelocity(), Vector3::zero());
}

TEST_F(DynamicsTest, ABoxComesToRestOnItsFaceWithOneContact) {
    // Only the floor keeps a journal, so each contact report gives one line, not one from either
    // side.
    Floor().sceneObject().AddComponent<physics_test::ContactJournal>(journal);
    engine::BoxCollider& crate = Box("crate", {0, 1.0f, 0}, {1, 1, 1});
    Rigidbody& body = Dynamic(crate);
    Seconds(3.0f);
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.01f);
    EXPECT_NEAR(body.transform().position().x, 0.0f, 1e-3f);
    EXPECT_LT(body.linearVelocity().Magnitude(), 0.05f);
    EXPECT_LT(body.angularVelocity().Magnitude(), 0.05f);
    EXPECT_LT(Quaternion::Angle(body.transform().rotation(), Quaternion::Identity()), 0.5f);
    const std::vector<std::string> heard = Take();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "floor CollisionEnter crate(Untagged)");
    // After the first line only stays are accepted. A crate that hopped would add an exit and a
    // second enter, and fail here even if it came to rest in the right place.
    for (std::size_t i = 1; i < heard.size(); ++i)
        EXPECT_EQ(heard[i], "floor CollisionStay crate(Untagged)") << i;
}

// A box holds while its friction is at least the tangent of the slope, and tan 30° = 0.577 lies
// between the two values tried.
TEST_F(DynamicsTest, ABoxOnA30DegreeSlopeHoldsAt06AndSlidesAt05) {
    struct Case {
        float friction;
        bool slides;
    };
    for (const Case& c : {Case{0.6f, false}, Case{0.5f, true}}) {
        // The colliders keep a pointer to this local, so both objects are destroyed and a frame is
        // stepped before the loop body ends and the material goes away.
        PhysicsMaterial grip;
        grip.dynamicFriction = grip.staticFriction = c.friction;
        const Quaternion tilt = Quaternion::Euler(0, 0, 30);
        engine::BoxCollider& slope = Box("slope", {}, {40, 1, 10});
        slope.transform().SetRotation(tilt);
        slope.material = &grip;
        // On the slope's top face, half a box above it.
        const Vector3 up = tilt * Vector3::up();
        // The distance of 1 along the slope's normal is half the slope's thickness plus half the
        // crate, so the crate starts just touching.
        engine::BoxCollider& crate = Box("crate", up * 1.0f, {1, 1, 1});
        crate.transform().SetRotation(tilt);
        crate.material = &grip;
        Rigidbody& body = Dynamic(crate);
        // Lets the contact settle first; the measurement is the change over the following second,
        // not the speed since the start.
        Seconds(0.5f);
        const Vector3 downhill = tilt * Vector3::left();
        const float start = Vector3::Dot(body.linearVelocity(), downhill);
        const Vector3 from = body.transform().position();
        Seconds(1.0f);
        const float speed = Vector3::Dot(body.linearVelocity(), downhill);
        if (c.slides) {
            // Sliding acceleration is g (sin 30° - friction * cos 30°) = 9.81 * (0.5 - 0.433) =
            // 0.657. Over one second the gain in speed has the same number. The 0.5 factor is the
            // sliding case's friction and must change along with it.
            const float expected = 9.81f * (std::sin(0.5235988f) - 0.5f * std::cos(0.5235988f));
            EXPECT_NEAR(speed - start, expected, 0.05f * expected);
        } else {
            EXPECT_LT((body.transform().position() - from).Magnitude(), 0.01f);
            EXPECT_LT(std::fabs(speed), 0.01f);
        }
        engine::Destroy(&slope.sceneObject());
        engine::Destroy(&crate.sceneObject());
        app.Step(kFrame);
    }
}

// The mixed pairs rank the modes Average, Minimum, Multiply, Maximum, from weakest to strongest.
// Average with Minimum gives 0.2, and Maximum with Multiply gives 0.8. Each pair is also tried
// with its sides swapped, as the result must not depend on which collider comes first.
TEST_F(DynamicsTest, CombineModesGoByTheStrongerMode) {
    struct Case {
        CombineMode a;
        CombineMode b;
        float expected;  // of 0.2 and 0.8
    };
    for (const Case& c : {Case{CombineMode::Average, CombineMode::Average, 0.5f},
                          Case{CombineMode::Minimum, CombineMode::Minimum, 0.2f},
                          Case{CombineMode::Multiply, CombineMode::Multiply, 0.16f},
                          Case{CombineMode::Maximum, CombineMode::Maximum, 0.8f},
                          Case{CombineMode::Average, CombineMode::Minimum, 0.2f},
                          Case{CombineMode::Minimum, CombineMode::Multiply, 0.16f},
                          Case{CombineMode::Maximum, CombineMode::Multiply, 0.8f},
                          Case{CombineMode::Average, CombineMode::Maximum, 0.8f}}) {
        EXPECT_FLOAT_EQ(PhysicsMaterial::Combine(0.2f, c.a, 0.8f, c.b), c.expected);
        EXPECT_FLOAT_EQ(PhysicsMaterial::Combine(0.8f, c.b, 0.2f, c.a), c.expected);
    }
    const PhysicsMaterial fresh;
    EXPECT_FLOAT_EQ(fresh.dynamicFriction, 0.6f);
    EXPECT_FLOAT_EQ(fresh.staticFriction, 0.6f);
    EXPECT_FLOAT_EQ(fresh.bounciness, 0.0f);
}

TEST_F(DynamicsTest, ABouncyBallComesBackUpAndAKinematicBodyPushesWithoutGivingWay) {
    PhysicsMaterial rubber;
    rubber.bounciness = 0.8f;
    // Maximum outranks the other modes, so a less bouncy floor can't pull the ball's 0.8 down.
    rubber.bounceCombine = CombineMode::Maximum;
    Floor();
    engine::SphereCollider& ball = Sphere("ball", {0, 3, 0}, 0.5f);
    ball.material = &rubber;
    Rigidbody& bouncer = Dynamic(ball);
    // This is the greatest upward speed after the impact, not a height. It starts negative so that
    // a ball that never rises fails the check.
    float highest = -1.0f;
    float lowestSpeed = 0.0f;
    for (int i = 0; i < 120; ++i) {
        app.Step(kFrame);
        lowestSpeed = std::fmin(lowestSpeed, bouncer.linearVelocity().y);
        // The ball drops 2.5 units before touching and lands at about 7, so passing -5 shows that
        // it was really falling before any upward speed counts.
        if (lowestSpeed < -5.0f && bouncer.linearVelocity().y > 0.0f)
            highest = std::fmax(highest, bouncer.linearVelocity().y);
    }
    EXPECT_GT(highest, 0.6f * -lowestSpeed);

    // A dynamic crate in the way of a kinematic pusher moved by code.
    engine::BoxCollider& crate = Box("crate", {5, 0.5f, 0}, {1, 1, 1});
    Rigidbody& body = Dynamic(crate);
    engine::BoxCollider& pusher = Box("pusher", {3.5f, 0.5f, 0}, {1, 1, 1});
    pusher.sceneObject().AddComponent<Rigidbody>();
    Seconds(0.5f);
    for (int i = 0; i < 60; ++i) {
        pusher.transform().SetPosition(pusher.transform().position() + Vector3{0.02f, 0, 0});
        app.Step(kFrame);
    }
    // 60 moves of 0.02 carry the pusher from 3.5 to exactly 4.7, so any push back from the crate
    // would show. Its front face ends at 5.2, past the crate's starting face at 4.5; the last
    // check allows 0.05 of overlap.
    EXPECT_NEAR(pusher.transform().position().x, 4.7f, 1e-4f);
    EXPECT_GT(body.transform().position().x, 5.1f);
    EXPECT_GE(body.transform().position().x - pusher.transform().position().x, 0.95f);
}

TEST_F(DynamicsTest, TwoDynamicBodiesShareThePushByMass) {
    Rigidbody& light = Dynamic(Sphere("light", {0, 0, 0}, 0.5f), 1.0f);
    // The radii add up to 1 and the centres are 0.8 apart, so the spheres start 0.2 deep in each
    // other and are pushed apart along x.
    Rigidbody& heavy = Dynamic(Sphere("heavy", {0.8f, 0, 0}, 0.5f), 3.0f);
    light.usesGravity = heavy.usesGravity = false;
    app.Step(kFrame);
    const float lightMoved = -light.transform().position().x;
    const float heavyMoved = heavy.transform().position().x - 0.8f;
    // Without this, two bodies that never moved would pass the ratio check below as 0 = 3 * 0.
    EXPECT_GT(lightMoved, 0.0f);
    EXPECT_NEAR(lightMoved, 3.0f * heavyMoved, 1e-4f);
}

TEST_F(DynamicsTest, JointedBodiesFallAndLandTogetherWithoutTouchingEachOther) {
    Floor();
    engine::SphereCollider& top = Sphere("top", {0, 3.0f, 0}, 0.5f);
    engine::SphereCollider& bottom = Sphere("bottom", {0.6f, 3.0f, 0}, 0.5f);
    top.sceneObject().AddComponent<physics_test::ContactJournal>(journal);
    Rigidbody& a = Dynamic(top);
    Rigidbody& b = Dynamic(bottom);
    auto& joint = top.sceneObject().AddComponent<engine::PointJoint>();
    // Anchors are local to their bodies: 0 + 0.3 and 0.6 - 0.3 meet at x = 0.3. The centres are
    // closer than the two radii, so the spheres overlap throughout and would report each other if
    // the joint did not keep them from colliding.
    joint.anchor = {0.3f, 0, 0};
    joint.SetConnectedBody(&b);
    joint.connectedAnchor = {-0.3f, 0, 0};
    joint.projectionEnabled = true;
    Seconds(3.0f);
    EXPECT_NEAR(a.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT((joint.WorldAnchor() - joint.WorldConnectedAnchor()).Magnitude(), 0.02f);
    for (const std::string& line : Take())
        EXPECT_EQ(line.find("bottom"), std::string::npos) << line;

    // Held to the world, a body hangs where the joint is.
    engine::SphereCollider& bob = Sphere("bob", {0, 8, 0}, 0.25f);
    Rigidbody& hung = Dynamic(bob);
    auto& rope = bob.sceneObject().AddComponent<engine::PointJoint>();
    rope.anchor = {0, 1, 0};
    // With no connected body set, this anchor is a world point. It matches the bob's 8 plus its
    // local 1, so the joint starts satisfied and the bob should stay put.
    rope.connectedAnchor = {0, 9, 0};
    Seconds(2.0f);
    EXPECT_NEAR(hung.transform().position().y, 8.0f, 0.02f);
    EXPECT_LT(hung.linearVelocity().Magnitude(), 0.05f);
}

TEST_F(DynamicsTest, ProjectionPutsFarApartAnchorsBackTogether) {
    engine::SphereCollider& ball = Sphere("ball", {0, 0, 0}, 0.5f);
    Rigidbody& body = Dynamic(ball);
    body.usesGravity = false;
    auto& joint = ball.sceneObject().AddComponent<engine::PointJoint>();
    joint.connectedAnchor = {0, 0, 0};
    joint.projectionEnabled = true;
    EXPECT_FLOAT_EQ(joint.projectionDistance, 0.1f);
    // Pulls the anchors 3 apart, far beyond the projection distance of 0.1, and one step has to
    // close the gap.
    ball.transform().SetPosition({3, 0, 0});
    app.Step(kFrame);
    EXPECT_LT(ball.transform().position().Magnitude(), 1e-4f);
}

// Writes its name at each physics step.
class Stepper : public engine::Component, public engine::PhysicsStepListener {
public:
    Stepper(std::vector<std::string>& log, std::string name) : _log(&log), _name(std::move(name)) {}
    void OnEnable() override { engine::PhysicsWorld::Find()->EnrollStep(*this, *this); }
    void OnDisable() override { engine::PhysicsWorld::Find()->WithdrawStep(*this); }
    void OnPhysicsStep(float step) override {
        // Logs the step's length in frames, so a doubled time scale shows as one call with 2, not
        // as two calls.
        _log->push_back(_name + " " + std::to_string(static_cast<int>(std::lround(step / kFrame))));
    }

private:
    std::vector<std::string>* _log;
    std::string _name;
};

TEST_F(DynamicsTest, StepListenersRunByExecutionOrderBeforeTheBodiesMoveAndNotWhilePaused) {
    std::vector<std::string> log;
    engine::SceneObject& object = Make("o", {});
    object.AddComponent<Stepper>(log, "first made");
    object.AddComponentInOrder<Stepper>(-10, log, "early");
    Stepper& late = object.AddComponent<Stepper>(log, "second made");
    app.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"early 1", "first made 1", "second made 1"}));
    log.clear();
    late.SetEnabled(false);
    engine::Time::SetTimeScale(0.0f);
    app.Step(kFrame);
    EXPECT_TRUE(log.empty());
    engine::Time::SetTimeScale(2.0f);
    app.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"early 2", "first made 2"}));
    // The time scale is static state, not part of this scene, so it is put back to normal before
    // the test ends.
    engine::Time::SetTimeScale(1.0f);
}

TEST(AngleSmoothing, TakesTheShortWayAcrossTheWrap) {
    float velocity = 0.0f;
    // The target 10 is taken as 370, a way of 20 instead of 340 backwards. The result is not
    // wrapped, so it may pass 360; in the other direction 350 counts as -10.
    const float next = engine::SmoothDampAngle(350.0f, 10.0f, velocity, 0.1f, 0.05f);
    EXPECT_GT(next, 350.0f);
    EXPECT_LT(next, 370.0f);
    EXPECT_GT(velocity, 0.0f);
    // The velocity is carried between calls by reference, so it is cleared to keep the first turn
    // from leaking into the second.
    velocity = 0.0f;
    const float back = engine::SmoothDampAngle(10.0f, 350.0f, velocity, 0.1f, 0.05f);
    EXPECT_LT(back, 10.0f);
    EXPECT_GT(back, -10.0f);
}

}  // namespace
