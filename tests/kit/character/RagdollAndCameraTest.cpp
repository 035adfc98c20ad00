/*
 * Checks the switch from animated character to ragdoll, the bulk edits of its parts, and the
 * camera locks that pin one coordinate each. BuildRagdoll makes a character with two jointed parts
 * over a floor and then has the ragdoll collect its references, which SetDead depends on. The
 * setter's work is read from the parts and from the exact log lines, so the log is cleared before
 * each group of calls. The camera test first hands a state to the locks directly and then goes
 * through the camera's own update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/PointJoint.hpp"
#include "kit/camera/LockCameraX.hpp"
#include "kit/camera/LockCameraY.hpp"
#include "kit/camera/LockCameraZ.hpp"
#include "kit/character/PlayerRagdoll.hpp"
#include "kit/character/RagdollSetter.hpp"
#include "tests/kit/KitTestSupport.hpp"

namespace {

using engine::Vector3;

class RagdollAndCameraTest : public kit_test::KitFixture {
protected:
    // A kinematic character body with a capsule, and two jointed parts below it kept
    // kinematic and trigger.
    void BuildRagdoll() {
        LoadKit([this](engine::Scene& s) {
            kit_test::Ground(s, "Floor", {0, -0.5f, 0}, {40, 1, 40});
            root = &s.CreateObject("Character");
            root->transform().SetPosition({0, 0.1f, 0});
            rootBody = &root->AddComponent<engine::Rigidbody>();
            rootCapsule = &root->AddComponent<engine::CapsuleCollider>();
            rootCapsule->center = {0, 1, 0};
            animator = &root->AddComponent<engine::Animator>();
            engine::Rigidbody* previous = nullptr;
            for (int i = 0; i < 2; ++i) {
                engine::SceneObject& part = root->CreateChild("Part" + std::to_string(i));
                // The parts hang at local heights 1.5 and 0.7, one below the other.
                part.transform().SetLocalPosition({0, 1.5f - 0.8f * static_cast<float>(i), 0});
                auto& sphere = part.AddComponent<engine::SphereCollider>();
                sphere.radius = 0.3f;
                sphere.isTrigger = true;
                auto& body = part.AddComponent<engine::Rigidbody>();
                // The first part has nothing above it to hang from and gets no joint, so the chain
                // is tied to itself and not to the character's own body.
                if (previous) {
                    auto& joint = part.AddComponent<engine::PointJoint>();
                    // Both anchors start at the same point: 0.7 + 0.4 = 1.1 on this part and 1.5 -
                    // 0.4 = 1.1 on the one above. The joint begins without error and gives no jerk
                    // when the parts are let go.
                    joint.anchor = {0, 0.4f, 0};
                    joint.SetConnectedBody(previous);
                    joint.connectedAnchor = {0, -0.4f, 0};
                }
                previous = &body;
                parts.push_back(&body);
            }
            ragdoll = &root->AddComponent<PlayerRagdoll>();
            setter = &root->AddComponent<RagdollSetter>();
        });
        // Called after the load, when the root and both parts exist, so that all of them are
        // collected.
        ragdoll->GetReferences();
    }

    engine::SceneObject* root = nullptr;
    engine::Rigidbody* rootBody = nullptr;
    engine::CapsuleCollider* rootCapsule = nullptr;
    engine::Animator* animator = nullptr;
    std::vector<engine::Rigidbody*> parts;
    PlayerRagdoll* ragdoll = nullptr;
    RagdollSetter* setter = nullptr;
};

TEST_F(RagdollAndCameraTest, SetDeadDropsThePartsAndLeavesTheCharactersOwnBodyKinematicAndOff) {
    BuildRagdoll();
    // Three of each: the character's own and one for each of the two parts.
    EXPECT_EQ(ragdoll->colliders.size(), 3u);
    EXPECT_EQ(ragdoll->rigidbodies.size(), 3u);
    // Made dynamic first, so the kinematic check below shows that SetDead changed it and not that
    // it was so from the start.
    rootBody->isKinematic = false;
    ragdoll->SetDead();
    // Its own parts sit in both sets; the parent pass comes last.
    EXPECT_TRUE(rootBody->isKinematic);
    EXPECT_FALSE(rootCapsule->enabled());
    EXPECT_FALSE(animator->enabled());
    for (engine::Rigidbody* part : parts) {
        EXPECT_FALSE(part->isKinematic);
        EXPECT_FALSE(part->GetComponent<engine::SphereCollider>()->isTrigger);
    }
    Steps(64 * 2);
    // Fallen onto the floor, still held together.
    const float low = parts[1]->transform().position().y;
    // A sphere of radius 0.3 resting on a floor whose top is at y 0 has its centre at 0.3.
    EXPECT_NEAR(low, 0.3f, 0.05f);
    auto* joint = parts[1]->GetComponent<engine::PointJoint>();
    EXPECT_LT((joint->WorldAnchor() - joint->WorldConnectedAnchor()).Magnitude(), 0.05f);
}

TEST_F(RagdollAndCameraTest, TheSetterUpdatesEveryPartAndSaysSo) {
    BuildRagdoll();
    // Lines logged while the scene was built would break the exact comparison below.
    log.Clear();
    setter->isKinematic = true;
    setter->isTrigger = true;
    setter->enableProjection = true;
    setter->drag = 0.5f;
    setter->UpdateAll();
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Rigidbody Updated!", "Colliders Updated!",
                                                     "Joints Updated!"}));
    for (engine::Rigidbody* part : parts) {
        EXPECT_TRUE(part->isKinematic);
        EXPECT_FLOAT_EQ(part->linearDamping, 0.5f);
        // The test never sets angular drag, so 0.3 is the setter's own default, written to the
        // parts along with the rest.
        EXPECT_FLOAT_EQ(part->angularDamping, 0.3f);
    }
    EXPECT_TRUE(rootCapsule->isTrigger);
    EXPECT_TRUE(parts[1]->GetComponent<engine::PointJoint>()->projectionEnabled);
    log.Clear();
    // Passing false keeps the update from logging, which the empty log confirms.
    setter->UpdateRigidBodies(false);
    setter->UpdateColliders(false);
    EXPECT_TRUE(log.Lines().empty());
    parts[0]->mass = 1.5f;
    // The factor multiplies each mass instead of replacing it: 1.5 becomes 3, and the root,
    // starting at 1, becomes 2. Repeated calls therefore add up, and the 0.25 below scales the
    // already doubled masses.
    setter->ChangeMasses(2.0f);
    EXPECT_FLOAT_EQ(parts[0]->mass, 3.0f);
    EXPECT_FLOAT_EQ(rootBody->mass, 2.0f);
    setter->ChangeMasses(0.25f);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Rigidbody Mass Updated By factor 2",
                                                     "Rigidbody Mass Updated By factor 0.25"}));

    setter->DeleteAll();
    // Gone at once for the physics: the next step sees no joint, collider or body of them.
    EXPECT_EQ(engine::PhysicsWorld::Find()->dynamicBodyCount(), 0);
    EXPECT_FALSE(rootCapsule->enabled());
    // The lookups for the components come only after a step, while the body count and the
    // collider's flag are already checked straight after the call.
    Steps(1);
    EXPECT_EQ(root->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<engine::PointJoint>(), nullptr);
}

TEST_F(RagdollAndCameraTest, TheLocksPinTheirCoordinateAfterTheBodyStageOnly) {
    engine::VirtualCamera* camera = nullptr;
    LockCameraY* lockY = nullptr;
    LoadKit([&](engine::Scene& s) {
        engine::SceneObject& object = s.CreateObject("Follow");
        object.transform().SetPosition({3, 4, 5});
        camera = &object.AddComponent<engine::VirtualCamera>();
        lockY = &object.AddComponent<LockCameraY>();
    });
    // A state filled by hand lets the test call each stage on its own, without the camera moving
    // anything in between.
    engine::CameraState state;
    state.rawPosition = {3, 4, 5};
    // The Aim stage must pass the position through untouched; the lock acts on Body alone.
    lockY->PostStage(*camera, engine::CameraStage::Aim, state, 0.0f);
    EXPECT_EQ(state.rawPosition, (Vector3{3, 4, 5}));
    lockY->PostStage(*camera, engine::CameraStage::Body, state, 0.0f);
    EXPECT_EQ(state.rawPosition, (Vector3{3, 10, 5}));
    auto& x = camera->sceneObject().AddComponent<LockCameraX>();
    auto& z = camera->sceneObject().AddComponent<LockCameraZ>();
    x.PostStage(*camera, engine::CameraStage::Body, state, 0.0f);
    z.PostStage(*camera, engine::CameraStage::Body, state, 0.0f);
    // Switched off after their direct calls, so that only the Y lock takes part in the camera
    // updates below.
    x.SetEnabled(false);
    z.SetEnabled(false);
    // The locks work one after another on the same state, each touching its own axis: x goes from
    // 3 to 0, y from 4 to 10 and z from 5 to 10.
    EXPECT_EQ(state.rawPosition, (Vector3{0, 10, 10}));
    // Through the camera's own update, and not while switched off.
    camera->UpdateState(kit_test::kStep);
    EXPECT_FLOAT_EQ(camera->state().rawPosition.y, 10.0f);
    lockY->SetEnabled(false);
    camera->UpdateState(kit_test::kStep);
    // With the lock off, y is back at the object's own 4, so the pin had changed only the camera's
    // computed state and not the object's transform.
    EXPECT_FLOAT_EQ(camera->state().rawPosition.y, 4.0f);
}

}  // namespace
