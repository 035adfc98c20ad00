/*
 * Moves a row or column of background tiles in two ways: a steady drift in OnUpdate, and a tweened
 * step of one tile some time after a completed wave. OnStart measures the first tile, and nothing
 * moves until that has worked. isScrolling holds the drift back while the step's tweens own the
 * positions, and both ways end in RecycleParts.
 */
#include "flow/InfiniteScroll.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/math/Easing.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/signals/CombatSignals.hpp"

void InfiniteScroll::Inject(engine::Resolver& resolver) {
    _signal = &resolver.signalBus();
}

void InfiniteScroll::OnEnable() {
    engine::Component::OnEnable();
    if (_signal && _signal->IsDeclared<CombatSignals::WaveCompleted>())
        _subscriptions += _signal->Connect<CombatSignals::WaveCompleted>(
            [this](const CombatSignals::WaveCompleted&) { WaveCompleted(); });
}

void InfiniteScroll::OnDisable() {
    engine::Component::OnDisable();
    // OnEnable connects afresh, so a connection kept here would make one completed wave schedule
    // the step twice.
    _subscriptions.Clear();
}

void InfiniteScroll::OnStart() {
    engine::Component::OnStart();
    if (parts.size() < 2) {
        engine::Log::Error("InfiniteScroll requires at least 2 sprite parts.");
        return;
    }
    engine::Transform* first = parts[0].Get();
    engine::SpriteRenderer* renderer =
        first ? first->sceneObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer) {
        engine::Log::Error("Missing SpriteRenderer on parts[0]");
        return;
    }
    const engine::Vector3 size = renderer->bounds().Size();
    // With a tile of 10 by 8 and the default overlap the steps are 10 and 7.9. The same numbers
    // serve all tiles, so the others need the first one's size.
    spriteWidth = size.x - partOverlapDistance.x;
    spriteHeight = size.y - partOverlapDistance.y;
    _ready = true;
}

void InfiniteScroll::OnUpdate() {
    engine::Component::OnUpdate();
    // Without its step sizes every tile would be recycled onto the farthest one, frame after
    // frame.
    if (!_ready || isScrolling || scrollSpeed <= 0.0f) return;
    const float distance = scrollSpeed * engine::Time::deltaTime();
    const engine::Vector3 by = isVerticalScroll ? engine::Vector3(0.0f, -distance, 0.0f)
                                                : engine::Vector3(-distance, 0.0f, 0.0f);
    for (const auto& part : parts)
        if (engine::Transform* tile = part.Get())
            tile->SetLocalPosition(tile->localPosition() + by);
    RecycleParts();
}

// A tile has left once its local position is below minus one step. With a step of 10 and tiles at
// -10.2, -0.2 and 9.8, the first goes to 19.8. Placing it from the farthest tile instead of a
// fixed point keeps the spacing whatever the frame's overshoot. The farthest is looked up anew for
// each tile, so two that leave in one frame line up one behind the other.
void InfiniteScroll::RecycleParts() {
    for (const auto& part : parts) {
        engine::Transform* tile = part.Get();
        if (!tile) continue;
        engine::Vector3 local = tile->localPosition();
        if (isVerticalScroll) {
            if (local.y >= -spriteHeight) continue;
            // Not null here, since the tile in hand is itself in the list.
            const engine::Transform* top = GetTopmostPart();
            local.y = top->localPosition().y + spriteHeight;
        } else {
            if (local.x >= -spriteWidth) continue;
            const engine::Transform* right = GetRightmostPart();
            local.x = right->localPosition().x + spriteWidth;
        }
        tile->SetLocalPosition(local);
    }
}

engine::Transform* InfiniteScroll::GetTopmostPart() const {
    engine::Transform* best = nullptr;
    for (const auto& part : parts) {
        engine::Transform* tile = part.Get();
        if (tile && (!best || tile->localPosition().y > best->localPosition().y)) best = tile;
    }
    return best;
}

engine::Transform* InfiniteScroll::GetRightmostPart() const {
    engine::Transform* best = nullptr;
    for (const auto& part : parts) {
        engine::Transform* tile = part.Get();
        if (tile && (!best || tile->localPosition().x > best->localPosition().x)) best = tile;
    }
    return best;
}

void InfiniteScroll::WaveCompleted() {
    engine::Tween::InvokeLater(*this, kStepDelay, &InfiniteScroll::ScrollToNext, true);
}

void InfiniteScroll::ScrollToNext() {
    if (isScrolling || !_ready) return;
    isScrolling = true;
    engine::TweenSequence sequence = engine::Tween::Sequence();
    for (const auto& part : parts) {
        engine::Transform* tile = part.Get();
        if (!tile) continue;
        const engine::Vector3 local = tile->localPosition();
        if (isVerticalScroll)
            sequence.Join(engine::Tween::LocalMoveY(*tile, local.y - spriteHeight, kStepDuration));
        else
            sequence.Join(engine::Tween::LocalMoveX(*tile, local.x - spriteWidth, kStepDuration)
                              .SetEase(engine::Ease::InOutSine));
    }
    sequence.SetOwner(*this).OnComplete([this] {
        RecycleParts();
        isScrolling = false;
    });
}
