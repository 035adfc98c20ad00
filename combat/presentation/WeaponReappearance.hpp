#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tween.hpp"

namespace weapon_presentation {

// Real seconds a fired piece (a bomb, an arrow, a log) stays out of sight.
inline constexpr float kHiddenSeconds = 0.5f;

// Hides the piece and shows it again after kHiddenSeconds of real time. The call belongs to the
// animation, so a weapon destroyed in between (a failed level clears them) is never touched.
template <class Animation>
void HideForAWhile(Animation& animation, const engine::Ref<engine::SceneObject>& piece) {
    engine::SceneObject* shown = piece.Get();
    if (!shown) return;
    shown->SetActive(false);
    engine::Tween::InvokeLater(
        animation, kHiddenSeconds,
        [piece](Animation&) {
            if (engine::SceneObject* hidden = piece.Get()) hidden->SetActive(true);
        },
        true);
}

}  // namespace weapon_presentation
