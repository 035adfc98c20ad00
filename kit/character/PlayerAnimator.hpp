/*
 * Declares a component whose connections to the mover last from OnEnable to OnDisable.
 */
#pragma once

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Vector2.hpp"

class CharacterMoverStateMachine;

// Feeds the machine's move amount into the animator's floats every frame.
class PlayerAnimator : public engine::Component {
public:
    engine::Ref<CharacterMoverStateMachine> _characterMover;
    engine::Ref<engine::Animator> _animator;
    // Read again on each Move, so a change made during play reaches the animator with the next
    // move.
    float moveAnimationSpeed = 1.0f;

    void OnEnable() override;
    void OnDisable() override;

    void Move(engine::Vector2 move);
    void MoveCancel() {}

private:
    engine::ScopedConnections _connections;
};
