/*
 * Slides floor tiles up and down relative to wherever they are at the time. OnEnable lowers them,
 * Appear raises them and Disappear sinks them by the same height. No call checks the current
 * state, so lowering and raising have to alternate for the tiles to return to the same place.
 */
#include "framework/animation/FloorAnimation.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/tween/Tween.hpp"

namespace QuarNel::Feel {

void FloorAnimation::OnEnable() {
    ResetTiles();
}

void FloorAnimation::ResetTiles() {
    for (const engine::Ref<engine::Transform>& ref : tiles) {
        engine::Transform* tile = ref.Get();
        if (!tile) continue;
        engine::Vector3 position = tile->localPosition();
        position.y -= riseHeight;
        tile->SetLocalPosition(position);
    }
}

void FloorAnimation::Appear() {
    MoveTiles(riseHeight, easeType);
}

void FloorAnimation::Disappear() {
    MoveTiles(-riseHeight, engine::Ease::InBack);
}

void FloorAnimation::MoveTiles(float by, engine::Ease ease) {
    engine::TweenSequence sequence = engine::Tween::Sequence();
    for (const engine::Ref<engine::Transform>& ref : tiles) {
        engine::Transform* tile = ref.Get();
        if (!tile) continue;
        engine::Vector3 end = tile->localPosition();
        end.y += by;
        // A tile waits up to half the duration and then moves for all of it: with a duration of 2,
        // the last one lands within 3 seconds.
        const float delay = engine::Random::Range(0.0f, totalAnimationDuration / 2.0f);
        sequence.Insert(0.0f, engine::Tween::LocalMove(*tile, end, totalAnimationDuration)
                                  .SetEase(ease)
                                  .SetDelay(delay));
    }
    sequence.SetOwner(*this).Play();
}

void FloorAnimation::OnValidate() const {
    if (tiles.empty()) engine::Log::Warning("FloorAnimation on '" + name() + "' has no tiles.");
}

}  // namespace QuarNel::Feel
