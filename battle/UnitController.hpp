#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class CharacterAnimationBase;

// The per-unit brain that ties a lane unit's parts together; the freeze effect reaches the body
// animator through it.
class UnitController : public engine::Component {
public:
    void Inject(engine::Resolver& resolver) override;

    // Freezes the body animation for `duration` real seconds.
    void FreezeFor(float duration);

private:
    engine::Ref<CharacterAnimationBase> _animController;
};
