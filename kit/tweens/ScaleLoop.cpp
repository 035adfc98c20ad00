/*
 * Starts a single tween and leaves it running; the loop count of -1 never ends.
 */
#include "kit/tweens/ScaleLoop.hpp"

#include "engine/tween/Tween.hpp"

namespace Tolver {

void ScaleLoop::OnStart() {
    engine::Tween::Scale(transform(), toScale, duration)
        .SetLoops(-1, engine::LoopType::BackAndForth)
        .SetEase(ease)
        .SetUnscaled(useUnscaledTime);
}

}  // namespace Tolver
