/*
 * A strike resets the wall, raises a flag that turns further strikes away, books the next reset
 * and starts a squash of the y scale. The reset restores the depth, stops the tweens and lowers
 * the flag.
 */
#include "combat/presentation/WallInteractable.hpp"

#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

namespace {
constexpr float kResetSeconds = 0.55f;
constexpr float kSquashSeconds = 0.25f;
}  // namespace

void WallInteractable::OnStart() {
    Interactable::OnStart();
    _z = transform().localScale().z;
}

void WallInteractable::DoDefault() {
    if (_isInteracting) return;
    // Has to come before the flag is raised and the squash starts, since it lowers the flag and
    // kills the transform's tweens.
    ResetInteraction();
    _isInteracting = true;
    // Owned by the wall: skipped once it is destroyed.
    engine::Tween::InvokeLater(*this, kResetSeconds, &WallInteractable::ResetInteraction);
    const engine::Vector3 scale = transform().localScale();
    // Two loops of 0.25 s, down and back, are over at 0.5 s, just before the reset at 0.55 s kills
    // the wall's tweens.
    engine::Tween::Scale(transform(), {scale.x, 0.0f, scale.z}, kSquashSeconds)
        .SetEase(engine::Ease::InSine)
        .SetLoops(2, engine::LoopType::BackAndForth);
}

void WallInteractable::ResetInteraction() {
    const engine::Vector3 scale = transform().localScale();
    transform().SetLocalScale({scale.x, scale.y, _z});
    engine::Tween::KillOn(&transform());
    _isInteracting = false;
}
