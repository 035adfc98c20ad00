/*
 * Declares the final-score panel, which expects Prepare with the totals before Show plays them.
 */
#pragma once

#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/ui/TextLabel.hpp"

namespace engine {
class SignalBus;
}
class HapticManager;
class StorageManager;
class UIUtils;

// The final-score panel: it opens, counts its two scores up and bursts coins to the counter.
class FinalScoreUI : public engine::Component {
public:
    // Upper limit on coins in one burst; at kScorePerCoin it is reached at a score of 200, and
    // higher scores add no more.
    static constexpr int kMaxCoins = 20;
    static constexpr int kScorePerCoin = 10;

    float scorePnlOpenDuration = 1.0f;
    // Largest random offset of a coin on x and on y, to either side of its start.
    float spreadFactor = 100.0f;
    engine::Ref<engine::TextLabel> entityText;
    engine::Ref<engine::TextLabel> scoreText;
    // Where the coins appear; finalCurrencyTransform is where they fly to and what pops.
    // CollectCoins logs an error and spawns nothing if either is missing.
    engine::Ref<engine::Transform> currencyTransform;
    engine::Ref<engine::Transform> finalCurrencyTransform;
    const engine::ObjectTemplate* currencyPrefab = nullptr;

    int EntityScore() const { return _entityScore; }
    void SetEntityScore(int score);
    int CurrentScore() const { return _currentScore; }
    void SetCurrentScore(int score);

    void Inject(engine::Resolver& resolver) override;

    void Prepare(int entityScore, int currentScore);
    void Show(std::function<void()> onComplete = {});
    // One coin per whole `scale` of coins, none below 1, at most kMaxCoins.
    void CollectCoins(int coins, int scale);

private:
    void CoinLanded(engine::SceneObject& coin);

    engine::Ref<UIUtils> _utils;
    StorageManager* _storageManager = nullptr;
    engine::Vector3 _startPosition;
    // Goals of the two counts, set by Prepare; _entityScore and _currentScore hold what the labels
    // show at the moment.
    int _finalEntityScore = 0;
    int _finalCurrentScore = 0;
    int _entityScore = 0;
    int _currentScore = 0;
    engine::SignalBus* _signalBus = nullptr;
    HapticManager* _hapticManager = nullptr;
};
