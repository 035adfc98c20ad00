/*
 * Resolves the body animator at injection and forwards freezes to it; a unit without an animator
 * ignores them.
 */
#include "battle/UnitController.hpp"

#include "battle/CharacterAnimationBase.hpp"
#include "engine/di/Resolver.hpp"

void UnitController::Inject(engine::Resolver& resolver) {
    _animController = resolver.Resolve<CharacterAnimationBase>();
}

void UnitController::FreezeFor(float duration) {
    if (CharacterAnimationBase* animator = _animController.Get()) animator->FreezeFor(duration);
}
