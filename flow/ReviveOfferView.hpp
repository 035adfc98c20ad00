#pragma once

#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace engine {
class Button;
class Image;
class SignalBus;
class TextLabel;
}  // namespace engine

class GameLoader;
class LevelManager;
class RvButton;
class SoundManager;
class UIView;

// The popup a fallen base opens: a free revive the first time ever, afterwards a revive for a
// rewarded video, under a countdown that fails the level when it runs out. The free revive is
// spent when it is offered, taken or not. The countdown runs on unscaled time, since the game is
// stopped while the popup is up.
class ReviveOfferView : public engine::Component {
public:
    static constexpr float kHeartPunch = 0.1f;
    static constexpr float kHeartPunchDuration = 0.2f;
    static constexpr int kHeartPunchVibrato = 10;
    static constexpr float kHeartPunchElasticity = 1.0f;
    static constexpr const char* kTimeUpText = "Time's up!";

    float timerDuration = 10.0f;
    engine::Ref<UIView> view;
    engine::Ref<RvButton> reviveButton;
    engine::Ref<engine::Button> freeReviveButton;
    engine::Ref<engine::TextLabel> timerText;
    engine::Ref<engine::Image> reviveHeart;
    const engine::AudioClip* beatClip = nullptr;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

    void OnOfferRevive();
    // The video button was pressed: the countdown waits for what the video reports.
    void CancelTimer();
    void Revive(const std::string& placement);
    // Hides the popup and fails the level.
    void CancelRevive();
    void FreeRevive();
    void StartTimer(float duration);
    void UpdateTimerDisplay();
    void TimerComplete();

    bool IsOffered() const { return _offered; }
    float RemainingTime() const { return _remainingTime; }
    bool TimerRunning() const;

private:
    void StopTimer();
    void Close();

    engine::SignalBus* _signal = nullptr;
    engine::Ref<LevelManager> _levelManager;
    engine::Ref<GameLoader> _gameLoader;
    engine::Ref<SoundManager> _soundManager;
    float _remainingTime = 0.0f;
    engine::TweenHandle _timerTween;
    int _lastDisplayedSecond = 0;
    // Between the offer and its answer, so a late notification of the video button does
    // nothing.
    bool _offered = false;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
