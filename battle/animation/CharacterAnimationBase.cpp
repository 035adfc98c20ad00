/*
 * Empty defaults let a kind of animator override only what it supports; an operation left out also
 * drops its callbacks uncalled, so a caller cannot count on onComplete from every kind.
 */
#include "battle/animation/CharacterAnimationBase.hpp"

void CharacterAnimationBase::PlayMove(bool, engine::Vector3) {}
void CharacterAnimationBase::PlayAttack(std::function<void()>, std::function<void()>) {}
void CharacterAnimationBase::PlayFastMove() {}
void CharacterAnimationBase::StopFastMove() {}
void CharacterAnimationBase::StopMove() {}
void CharacterAnimationBase::PlayPopOut(std::function<void()>) {}
void CharacterAnimationBase::PlayPlacing(std::function<void()>) {}
void CharacterAnimationBase::GetDamage() {}
void CharacterAnimationBase::ResetFx() {}
void CharacterAnimationBase::PlayWin() {}
void CharacterAnimationBase::StopWin() {}
void CharacterAnimationBase::StartIdle() {}
void CharacterAnimationBase::StopIdle() {}
