/*
 * Plays the final-score panel as a chain of tweens and routines. Prepare stores the two totals and
 * shrinks the panel to nothing, and Show then scales it up and counts both labels from 0. When the
 * score count ends, the caller's callback runs and CollectCoins bursts coins that fly to the
 * counter, where CoinLanded ends each one. The steps are spread over many frames, so callbacks
 * hold checked references to the panel and the coins.
 */
#include "kit/screens/FinalScoreUI.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/audio/HapticManager.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/utilities/UIUtils.hpp"

namespace {

// Twice as long as the score count, so the caller's callback and the coins start while the entity
// label is still counting.
constexpr float kEntityCountDuration = 0.5f;
constexpr float kScoreCountDuration = 0.25f;
constexpr float kCoinMove = 0.5f;
constexpr float kCoinMaxDelay = 0.5f;
// Seconds for each half of the counter's pop, so a full pop takes 0.4 s.
constexpr float kPop = 0.2f;
constexpr float kPopScale = 1.25f;

}  // namespace

void FinalScoreUI::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _utils = resolver.Resolve<UIUtils>();
    _storageManager = resolver.TryResolve<StorageManager>();
    _signalBus = &resolver.signalBus();
    _hapticManager = resolver.Resolve<HapticManager>();
}

void FinalScoreUI::SetEntityScore(int score) {
    _entityScore = score;
    if (engine::TextLabel* text = entityText.Get()) text->text = "x" + std::to_string(score);
}

void FinalScoreUI::SetCurrentScore(int score) {
    _currentScore = score;
    if (engine::TextLabel* text = scoreText.Get()) text->text = std::to_string(score);
}

void FinalScoreUI::Prepare(int entityScore, int currentScore) {
    // Only the labels go to zero here; the totals are kept apart as the goals of the counts in
    // Show.
    SetEntityScore(0);
    SetCurrentScore(0);
    _finalEntityScore = entityScore;
    _finalCurrentScore = currentScore;
    // Show scales up to one, so the panel has to start from nothing for the opening to be seen.
    transform().SetLocalScale(engine::Vector3::zero());
}

void FinalScoreUI::Show(std::function<void()> onComplete) {
    const engine::Ref<FinalScoreUI> self(this);
    // The lambda is mutable because it moves the caller's callback on into the score routine.
    engine::Tween::Scale(transform(), engine::Vector3::one(), scorePnlOpenDuration)
        .OnComplete([self, onComplete = std::move(onComplete)]() mutable {
            FinalScoreUI* panel = self.Get();
            UIUtils* utils = panel ? panel->_utils.Get() : nullptr;
            // A panel that is gone, disabled or without its helper stops here: nothing is counted
            // and onComplete is not called.
            if (!utils || !panel->enabledInHierarchy()) return;
            engine::StartRoutine(
                *panel, utils->IncrementScore(0, panel->_finalEntityScore, kEntityCountDuration,
                                              [self](int value) {
                                                  if (self) self->SetEntityScore(value);
                                              },
                                              {}));
            engine::StartRoutine(*panel, utils->IncrementScore(
                                             0, panel->_finalCurrentScore, kScoreCountDuration,
                                             [self](int value) {
                                                 if (self) self->SetCurrentScore(value);
                                             },
                                             [self, onComplete = std::move(onComplete)] {
                                                 if (onComplete) onComplete();
                                                 // Looked up after onComplete, since the caller's
                                                 // code may have destroyed the panel.
                                                 if (FinalScoreUI* p = self.Get())
                                                     p->CollectCoins(p->_finalCurrentScore,
                                                                     kScorePerCoin);
                                             }));
        });
}

void FinalScoreUI::CollectCoins(int coins, int scale) {
    // Guards the division below against zero, and a negative scale has no meaning as points per
    // coin.
    if (scale <= 0) {
        engine::Log::Error("FinalScoreUI on '" + name() + "': coins need a scale above 0.");
        return;
    }
    // At a scale of 10, a score of 95 gives 9 coins, 450 is cut from 45 to 20, and 7 gives none.
    const int count = std::min(coins / scale, kMaxCoins);
    if (count < 1) return;
    if (!currencyPrefab || !currencyTransform || !finalCurrencyTransform) {
        engine::Log::Error("FinalScoreUI on '" + name() + "' lacks its coin or its counter.");
        return;
    }
    const engine::Vector3 start = currencyTransform->position();
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* coin =
            engine::Spawn(*currencyPrefab, start, engine::Quaternion::Identity(), &transform());
        if (!coin) return;
        const float dx = engine::Random::Range(-spreadFactor, spreadFactor);
        const float dy = engine::Random::Range(-spreadFactor, spreadFactor);
        const float delay = engine::Random::Range(0.0f, kCoinMaxDelay);
        const engine::Ref<FinalScoreUI> self(this);
        const engine::Ref<engine::SceneObject> coinRef(coin);
        // First leg: the coin scatters around the start within spreadFactor on x and y, keeping
        // its depth.
        engine::Tween::Move(coin->transform(), start + engine::Vector3{dx, dy, 0.0f}, kCoinMove)
            .SetDelay(delay)
            .OnComplete([self, coinRef] {
                FinalScoreUI* panel = self.Get();
                engine::SceneObject* c = coinRef.Get();
                if (!panel || !c || !panel->finalCurrencyTransform) return;
                // The counter's position is read when the second leg begins, so a counter that
                // moved during the burst is still met.
                engine::Tween::Move(c->transform(), panel->finalCurrencyTransform->position(),
                                    kCoinMove)
                    .OnComplete([self, coinRef] {
                        if (self && coinRef) self->CoinLanded(*coinRef.Get());
                    });
            });
    }
}

void FinalScoreUI::CoinLanded(engine::SceneObject& coin) {
    if (engine::Transform* counter = finalCurrencyTransform.Get()) {
        // An earlier pop may have stopped partway, so the scale is reset to keep overlapping pops
        // from adding up.
        counter->SetLocalScale(engine::Vector3::one());
        // The pop of an earlier coin gives way to this one's.
        engine::Tween::KillOn(counter);
        // Setting the counter as target is what lets KillOn find this pop when the next coin
        // lands.
        engine::Tween::Sequence()
            .Append(engine::Tween::Scale(*counter, kPopScale, kPop))
            .Append(engine::Tween::Scale(*counter, 1.0f, kPop))
            .SetTarget(counter)
            .SetOwner(*counter);
    }
    if (_hapticManager) _hapticManager->HapticNotification(HapticNotificationType::Success);
    // Done last, and whether or not the counter still exists, so no landed coin stays on screen.
    engine::Destroy(&coin);
}
