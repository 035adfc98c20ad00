#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class SignalBus;
}

// The battle's tiled background: the tiles drift on at a steady speed and a tile that has left
// the view is put back one step past the farthest one; after each won wave the whole background
// moves on by one tile in a short eased step.
class InfiniteScroll : public engine::Component {
public:
    // Unscaled seconds between a completed wave and the step.
    static constexpr float kStepDelay = 1.5f;
    static constexpr float kStepDuration = 0.35f;

    // Local units per second; 0 or less turns the steady drift off.
    float scrollSpeed = 2.0f;
    // Taken off a tile's size, so that neighbours overlap a little.
    engine::Vector3 partOverlapDistance{0.0f, 0.1f, 0.0f};
    // Downwards when set, else leftwards.
    bool isVerticalScroll = false;
    std::vector<engine::Ref<engine::Transform>> parts;
    // The step sizes, measured from the first tile when the component starts.
    float spriteWidth = 0.0f;
    float spriteHeight = 0.0f;
    // A stepped scroll is running.
    bool isScrolling = false;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    void ScrollToNext();
    void RecycleParts();
    // Greatest local y (x); the earlier tile on a tie. Null without tiles.
    engine::Transform* GetTopmostPart() const;
    engine::Transform* GetRightmostPart() const;

    // The set-up found its tiles and their size.
    bool IsReady() const { return _ready; }

private:
    void WaveCompleted();

    engine::SignalBus* _signal = nullptr;
    bool _ready = false;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
