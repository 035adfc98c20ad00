/*
 * Subscribes to the mover's signals while enabled and turns each move vector it receives into
 * animator floats.
 */
#include "kit/character/PlayerAnimator.hpp"

#include "kit/character/CharacterMoverStateMachine.hpp"

void PlayerAnimator::OnEnable() {
    if (CharacterMoverStateMachine* mover = _characterMover.Get()) {
        _connections += mover->OnMoveAmount.Connect(this, &PlayerAnimator::Move);
        _connections += mover->OnMoveCancel.Connect(this, &PlayerAnimator::MoveCancel);
    }
}

void PlayerAnimator::OnDisable() {
    _connections.Clear();
}

void PlayerAnimator::Move(engine::Vector2 move) {
    engine::Animator* animator = _animator.Get();
    if (!animator) return;
    // The length and the separate axes are both sent: a move of (0.6, 0.8) gives an intensity of
    // 1.
    animator->SetFloat("moveIntensity", move.Magnitude());
    animator->SetFloat("moveSpeed", moveAnimationSpeed);
    animator->SetFloat("moveIntensityX", move.x);
    animator->SetFloat("moveIntensityY", move.y);
}
