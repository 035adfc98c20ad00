#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Easing.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class RectTransform;
class SceneObject;
class SignalBus;
}  // namespace engine

class UIView;

// Coins that fly from a point on the screen to the coin counter, from a fixed pool made when the
// component is created: a request for more coins than are free flies only the free ones.
class CoinCollectionUIAnimation : public engine::Component {
public:
    // Coins flown when the battle asks for the animation.
    static constexpr int kSignalCoins = 10;

    engine::Ref<UIView> view;
    // One coin; its copies live under this object.
    const engine::ObjectTemplate* animatedCoinPrefab = nullptr;
    engine::Ref<engine::RectTransform> startPosition;
    engine::Ref<engine::RectTransform> destinationPosition;
    int maxCoins = 20;
    float minAnimDuration = 0.5f;
    float maxAnimDuration = 1.0f;
    engine::Ease easeType = engine::Ease::InBack;
    // Largest sideways offset of a coin's start, in the parent rectangle's units.
    float spread = 50.0f;

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnSilverCoinUpdate();
    void Animate(int amount);
    // `start` is a screen point (its x and y).
    void AnimateCoins(engine::Vector3 start, int amount);

    // Coins that have arrived.
    int Coins() const { return _totalCoins; }
    void SetCoins(int value) { _totalCoins = value; }
    int FreeCoins() const { return _queued; }

private:
    void StartCoin(engine::SceneObject& coin, engine::Vector3 start);
    void Enqueue(engine::SceneObject& coin);
    engine::SceneObject* Dequeue();

    engine::SignalBus* _signal = nullptr;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
    // The queue of free coins: a ring over a fixed slot list, so flying costs no allocation.
    std::vector<engine::Ref<engine::SceneObject>> _coinsQueue;
    int _head = 0;
    int _queued = 0;
    engine::Ref<engine::RectTransform> _parentRectTransform;
    int _totalCoins = 0;
};
