/*
 * Gives physics tests a running application with one loaded scene, short helpers that place
 * colliders in it, and a component that records contacts as text. The collider helpers go through
 * Make, which sets place, layer and tag before the collider is added, and then write the shape's
 * fields. Contact events become lines in a journal shared by pointer, which a test can empty
 * between steps. None of the object helpers steps the application; the test does that itself.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "tests/engine/math/MathTestSupport.hpp"

namespace physics_test {

constexpr float kFrame = 1.0f / 60.0f;

// Writes "<object> <Event> <other object>(<other tag>)" for every contact it hears.
class ContactJournal : public engine::Component, public engine::ContactListener {
public:
    // Keeps a pointer to the caller's vector, so the vector has to outlive this component.
    explicit ContactJournal(std::vector<std::string>& journal) : _journal(&journal) {}

    void OnTriggerEnter(engine::Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(engine::Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const engine::Collision& c) override { Hit("CollisionEnter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Hit("CollisionStay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Hit("CollisionExit", c); }

    std::vector<engine::Collision> collisions;

private:
    void Note(const char* what, engine::Collider& other) {
        _journal->push_back(sceneObject().name() + " " + what + " " + other.sceneObject().name() +
                            "(" + other.sceneObject().tag() + ")");
    }
    // Dereferences the collision's collider, so it must be set. The copy kept in collisions lets a
    // test check more than the text line holds.
    void Hit(const char* what, const engine::Collision& c) {
        Note(what, *c.collider);
        collisions.push_back(c);
    }

    std::vector<std::string>* _journal;
};

// One application per test with an empty scene "S" loaded; objects are made in it directly.
class PhysicsFixture : public ::testing::Test {
protected:
    // LoadSceneAsync only asks for the scene; the step after it lets the load finish, so scene()
    // has an active scene to return when a test body starts.
    PhysicsFixture() {
        engine::Layers::Reset();
        app.scenes().Register("S", [](engine::Scene&) {});
        app.scenes().LoadSceneAsync("S");
        app.Step(kFrame);
    }
    // Runs while app still exists, since members are destroyed after this body. Layer names are
    // shared state and would otherwise carry over into the next test.
    ~PhysicsFixture() override { engine::Layers::Reset(); }

    engine::Scene& scene() { return *app.scenes().activeScene(); }
    engine::PhysicsWorld& world() { return *engine::PhysicsWorld::Find(); }

    engine::SceneObject& Make(const std::string& name, engine::Vector3 position, int layer = 0,
                              const std::string& tag = "Untagged") {
        engine::SceneObject& object = scene().CreateObject(name);
        object.transform().SetPosition(position);
        object.SetLayer(layer);
        object.SetTag(tag);
        return object;
    }

    engine::SphereCollider& Sphere(const std::string& name, engine::Vector3 position, float radius,
                                   int layer = 0) {
        auto& collider = Make(name, position, layer).AddComponent<engine::SphereCollider>();
        collider.radius = radius;
        return collider;
    }

    engine::BoxCollider& Box(const std::string& name, engine::Vector3 position,
                             engine::Vector3 size, int layer = 0) {
        auto& collider = Make(name, position, layer).AddComponent<engine::BoxCollider>();
        collider.size = size;
        return collider;
    }

    engine::CapsuleCollider& Capsule(const std::string& name, engine::Vector3 position,
                                     float radius, float height, int layer = 0) {
        auto& collider = Make(name, position, layer).AddComponent<engine::CapsuleCollider>();
        collider.radius = radius;
        collider.height = height;
        return collider;
    }

    // Swapping leaves the member empty but at the same address, so components that point to it
    // keep working.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }

    std::vector<std::string> journal;  // outlives the application, whose teardown may write
    engine::Application app;
};

// A null collider, as in a default RaycastHit, gets a name too, so a miss can be compared like a
// hit.
inline std::string NameOf(const engine::Collider* collider) {
    return collider ? collider->sceneObject().name() : "<none>";
}

}  // namespace physics_test
