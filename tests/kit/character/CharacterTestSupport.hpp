/*
 * Builds the walking character that the mover tests share and gives them hand-driven input.
 * BuildCharacter loads a scene, lets the caller lay the ground, assembles the player from body,
 * capsule, model and mover, and keeps pointers to the parts; BuildOnFloor does the same over one
 * flat floor. Input raised on HandInput drives the mover, whose results the tests read back
 * through those pointers. One of the build methods has to run before the helpers or pointers are
 * used.
 */
#pragma once

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "framework/stats/Stat.hpp"
#include "kit/character/CharacterGroundedState.hpp"
#include "kit/character/CharacterMoverInputBase.hpp"
#include "kit/character/CharacterMoverStateMachine.hpp"
#include "kit/character/CharacterStateGenerator.hpp"
#include "kit/character/PlayerAnimator.hpp"
#include "tests/kit/KitTestSupport.hpp"

namespace kit_test {

// Input a test pushes by hand.
class HandInput : public CharacterMoverInputBase {
public:
    // The value is passed on as it is, without normalizing or a dead zone, so a test decides the
    // exact vector, zero included.
    void Hold(engine::Vector2 amount) { onInputMovement.Raise(amount); }
    void Release() { onInputReleased.Raise(); }
};

// The animator is given this object's address, so it is a function-local static: built once on
// first use and alive until the program ends. The four parameters are the ones the tests read back
// from the animator.
inline const engine::AnimatorController& WalkController() {
    static const engine::AnimatorController controller = [] {
        engine::AnimatorController c;
        c.name = "Walker";
        for (const char* name : {"moveIntensity", "moveSpeed", "moveIntensityX", "moveIntensityY"})
            c.parameters.push_back({name, engine::AnimatorParamKind::Float});
        engine::AnimatorLayerDef layer;
        layer.name = "Base";
        layer.states.push_back({});
        layer.states.back().name = "Idle";
        c.layers.push_back(layer);
        return c;
    }();
    return controller;
}

// A level floor (top at y 0) and the character standing on it at the origin, its feet at its
// position: capsule of height 2 and radius 0.5 on layer 8, ground on layer 0.
class CharacterFixture : public KitFixture {
protected:
    // The mover gets a pointer to this stat, so a value changed here is the walking speed for
    // every build in the test.
    CharacterFixture() { speed.currentValue = 4.0f; }

    void BuildCharacter(engine::Vector3 at, std::function<void(engine::Scene&)> ground) {
        LoadKit([this, at, ground = std::move(ground)](engine::Scene& s) {
            if (ground) ground(s);
            engine::SceneObject& player = s.CreateObject("Player");
            player.SetLayer(kPlayerLayer);
            player.transform().SetPosition(at);
            input = &player.AddComponent<HandInput>();
            body = &player.AddComponent<engine::Rigidbody>();
            // The body is dynamic, so contacts and velocity move it. Its own gravity is off
            // because the mover applies one itself, and frozen rotation keeps contacts from
            // tipping the capsule over.
            body->isKinematic = false;
            body->usesGravity = false;
            body->freezeRotation = true;
            capsule = &player.AddComponent<engine::CapsuleCollider>();
            capsule->center = {0, 1, 0};
            capsule->radius = 0.5f;
            capsule->height = 2.0f;
            capsule->material = &material;
            model = &player.CreateChild("Model");
            animator = &model->AddComponent<engine::Animator>();
            animator->SetController(&WalkController());
            machine = &player.AddComponent<CharacterMoverStateMachine>();
            machine->characterModel = *model;
            // A mask of 1 has only bit 0 set, so the ground probes see layer 0 and pass over the
            // character's own capsule on its player layer.
            machine->groundMask = 1;
            machine->movementSpeed = &speed;
            auto& anim = player.AddComponent<PlayerAnimator>();
            anim._characterMover = *machine;
            anim._animator = *animator;
            playerAnimator = &anim;
        });
        // Subscriptions made while enabled before the references were set.
        playerAnimator->SetEnabled(false);
        // Enabling it again subscribes once more, now with mover and animator in place, so move
        // amounts can reach the animator.
        playerAnimator->SetEnabled(true);
    }
    void BuildOnFloor() {
        BuildCharacter({0, 0, 0}, [](engine::Scene& s) {
            Ground(s, "Floor", {0, -0.5f, 0}, {60, 1, 60});
        });
    }
    // The cast is unchecked and relies on the generator holding a CharacterGroundedState under
    // Grounded. It lets tests call the slope and step probes without running a frame.
    CharacterGroundedState& grounded() {
        return static_cast<CharacterGroundedState&>(
            *machine->StateGenerator()->GetCharacterBaseState(CharacterState::Grounded));
    }
    // Names the root of the current chain only, so a change of sub-state does not show here.
    std::string Root() const {
        return ToString(
            machine->StateGenerator()->GetStateEnumFromStateClass(machine->CurrentState()));
    }

    Stat speed;
    // The capsule points at this material, so friction set by the mover can be read here directly.
    // It belongs to the fixture and carries over when a test builds several scenes.
    engine::PhysicsMaterial material;
    // These point into the loaded scene, which owns the objects. They are null before the first
    // build and dangle after CloseApplication until the next build sets them again.
    HandInput* input = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
    engine::SceneObject* model = nullptr;
    engine::Animator* animator = nullptr;
    CharacterMoverStateMachine* machine = nullptr;
    PlayerAnimator* playerAnimator = nullptr;
};

}  // namespace kit_test
