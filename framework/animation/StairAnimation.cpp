/*
 * Shifts tiles vertically by heights that depend on their distance from a reference object.
 * Enabling lowers them at once, while Appear and Disappear share one tweened move that differs
 * only in direction and ease. Each of these measures the tiles afresh into a scratch list, uses it
 * and empties it before returning.
 */
#include "framework/animation/StairAnimation.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/tween/Tween.hpp"

namespace QuarNel::Feel {

void StairAnimation::OnEnable() {
    ResetTiles();
}

bool StairAnimation::HasReference() const {
    if (referenceObject) return true;
    engine::Log::Error("Reference object is not assigned. Please assign it in the inspector.");
    return false;
}

// Tiles whose ref is empty are skipped, so with none present the result is 0 as well.
float StairAnimation::GetMaxDistance() const {
    const engine::Transform* reference = referenceObject.Get();
    if (!reference) return 0.0f;
    float maxDistance = 0.0f;
    for (const engine::Ref<engine::Transform>& ref : tiles)
        if (const engine::Transform* tile = ref.Get())
            maxDistance = std::max(
                maxDistance, engine::Vector3::Distance(tile->position(), reference->position()));
    return maxDistance;
}

// With maxHeight 3 and a largest distance of 6, a tile at distance 2 gets 2 / 6 * 3 = 1. The test
// avoids dividing by zero.
float StairAnimation::HeightFor(float distance, float maxDistance) const {
    return maxDistance > 0.0f ? distance / maxDistance * maxHeight : 0.0f;
}

float StairAnimation::CalculateHeight(float distance) const {
    return HeightFor(distance, GetMaxDistance());
}

// Dereferences referenceObject unchecked, so callers must pass HasReference first.
void StairAnimation::CollectHeights() {
    _heights.clear();
    const engine::Vector3 reference = referenceObject->position();
    // Taken once for the whole pass, as finding it walks all the tiles.
    const float maxDistance = GetMaxDistance();
    for (const engine::Ref<engine::Transform>& ref : tiles)
        if (engine::Transform* tile = ref.Get())
            _heights.push_back(
                {tile,
                 HeightFor(engine::Vector3::Distance(tile->position(), reference), maxDistance)});
}

void StairAnimation::ResetTiles() {
    if (!HasReference()) return;
    CollectHeights();
    for (const TileHeight& entry : _heights) {
        engine::Vector3 position = entry.tile->localPosition();
        position.y -= entry.height;
        entry.tile->SetLocalPosition(position);
    }
    _heights.clear();
}

void StairAnimation::Appear() {
    MoveTiles(1.0f, easeType);
}

void StairAnimation::Disappear() {
    MoveTiles(-1.0f, engine::Ease::InBack);
}

// A direction of 1 raises and -1 lowers: a tile of height 1.5 ends 1.5 above or below its current
// local y.
void StairAnimation::MoveTiles(float direction, engine::Ease ease) {
    if (!HasReference()) return;
    CollectHeights();
    engine::TweenSequence sequence = engine::Tween::Sequence();
    for (const TileHeight& entry : _heights) {
        engine::Vector3 end = entry.tile->localPosition();
        end.y += direction * entry.height;
        // With a duration of 2 the delay is drawn between 0 and 1 second, so tiles set off
        // unevenly and the last is done within 3 seconds.
        const float delay = engine::Random::Range(0.0f, totalAnimationDuration / 2.0f);
        sequence.Insert(0.0f, engine::Tween::LocalMove(*entry.tile, end, totalAnimationDuration)
                                  .SetEase(ease)
                                  .SetDelay(delay));
    }
    // The entries hold raw tile pointers, which must not be kept past this call.
    _heights.clear();
    sequence.SetOwner(*this).Play();
}

void StairAnimation::OnValidate() const {
    if (tiles.empty()) engine::Log::Warning("StairAnimation on '" + name() + "' has no tiles.");
    if (!referenceObject)
        engine::Log::Warning(
            "Reference object is not assigned. Please assign it in the inspector.");
}

}  // namespace QuarNel::Feel
