/*
 * Flies pooled coins from a screen point to a destination and counts the arrivals. OnCreate fills
 * a ring of free coins, StartCoin sends one off, and the tween's completion puts it back. A coin
 * in flight is out of the ring, so the ring never needs more slots than it was made with. Requests
 * come from a signal while the component is enabled, or directly through Animate and AnimateCoins.
 */
#include "flow/CoinCollectionUIAnimation.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/signals/CombatSignals.hpp"

void CoinCollectionUIAnimation::Inject(engine::Resolver& resolver) {
    _signal = &resolver.signalBus();
}

void CoinCollectionUIAnimation::OnCreate() {
    engine::Component::OnCreate();
    _parentRectTransform = GetComponent<engine::RectTransform>();
    // A negative maxCoins gives an empty pool rather than a huge size after the cast below.
    const int slots = maxCoins > 0 ? maxCoins : 0;
    _coinsQueue.assign(static_cast<std::size_t>(slots), nullptr);
    _head = 0;
    _queued = 0;
    if (!animatedCoinPrefab) return;
    for (int i = 0; i < slots; ++i) {
        engine::SceneObject* coin = engine::Spawn(*animatedCoinPrefab, &transform());
        if (!coin) break;
        coin->SetActive(false);
        Enqueue(*coin);
    }
}

void CoinCollectionUIAnimation::OnEnable() {
    engine::Component::OnEnable();
    _subscriptions += _signal->Connect<CombatSignals::StartCoinAnimation>(
        this, &CoinCollectionUIAnimation::OnSilverCoinUpdate);
}

void CoinCollectionUIAnimation::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void CoinCollectionUIAnimation::Enqueue(engine::SceneObject& coin) {
    const int slots = static_cast<int>(_coinsQueue.size());
    // Also keeps a ring without slots from reaching the modulo by zero below.
    if (_queued >= slots) return;
    // The write position is the head plus the number queued, wrapped: with 20 slots, head 18 and 5
    // queued, the coin goes to slot 23 % 20 = 3.
    _coinsQueue[static_cast<std::size_t>((_head + _queued) % slots)] = &coin;
    ++_queued;
}

engine::SceneObject* CoinCollectionUIAnimation::Dequeue() {
    while (_queued > 0) {
        engine::Ref<engine::SceneObject>& slot = _coinsQueue[static_cast<std::size_t>(_head)];
        engine::SceneObject* coin = slot.Get();
        slot.Reset();
        _head = (_head + 1) % static_cast<int>(_coinsQueue.size());
        --_queued;
        // A coin destroyed from outside is dropped from the pool.
        if (coin) return coin;
    }
    return nullptr;
}

void CoinCollectionUIAnimation::OnSilverCoinUpdate() {
    Animate(kSignalCoins);
}

void CoinCollectionUIAnimation::Animate(int amount) {
    const engine::Vector3 start =
        startPosition ? startPosition->transform().position() : engine::Vector3();
    AnimateCoins(start, amount);
}

void CoinCollectionUIAnimation::AnimateCoins(engine::Vector3 start, int amount) {
    for (int i = 0; i < amount; ++i) {
        engine::SceneObject* coin = Dequeue();
        // An empty pool ends the request; coins that are still flying are not waited for.
        if (!coin) return;
        StartCoin(*coin, start);
    }
}

void CoinCollectionUIAnimation::StartCoin(engine::SceneObject& coin, engine::Vector3 start) {
    engine::Vector2 local;
    engine::RectTransform* parent = _parentRectTransform.Get();
    if (!parent || !destinationPosition ||
        !parent->ScreenPointToLocalPoint({start.x, start.y}, local)) {
        // Nowhere to fly from or to: the coin stays in the pool rather than being lost.
        Enqueue(coin);
        return;
    }
    coin.SetActive(true);
    // The offset is drawn per coin, and so is the duration below, which keeps a batch from flying
    // as one.
    const float offset = engine::Random::Range(-spread, spread);
    engine::Transform& coinTransform = coin.transform();
    coinTransform.SetLocalPosition({local.x + offset, local.y, 0.0f});
    const float duration = engine::Random::Range(minAnimDuration, maxAnimDuration);
    // The destination is read once, at the start; moving it later does not turn coins already
    // under way.
    engine::Tween::Move(coinTransform, destinationPosition->transform().position(), duration)
        .SetEase(easeType)
        .OnComplete([self = engine::Ref<CoinCollectionUIAnimation>(this),
                     coinRef = engine::Ref<engine::SceneObject>(coin)] {
            // Both references are checked on arrival, since the component or the coin may be
            // destroyed during the flight.
            engine::SceneObject* arrived = coinRef.Get();
            if (!self || !arrived) return;
            arrived->SetActive(false);
            self->Enqueue(*arrived);
            ++self->_totalCoins;
        });
}
