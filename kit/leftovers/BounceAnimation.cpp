/*
 * Puts the object at its parent's origin and starts an endless vertical tween on it.
 */
#include "kit/leftovers/BounceAnimation.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/Tween.hpp"

void BounceAnimation::OnStart() {
    engine::Component::OnStart();
    transform().SetLocalPosition(engine::Vector3::zero());
    // The random delay of up to kMaxStartDelay keeps several objects started together from moving
    // in step.
    _bounceTween = engine::Tween::LocalMoveY(transform(), moveDist, duration)
                       .SetEase(moveEase)
                       .SetLoops(-1, engine::LoopType::BackAndForth)
                       .SetDelay(engine::Random::Range(0.0f, kMaxStartDelay));
}
