#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace engine {
class Image;
}

class RvButton;
class SkillCard;
class SkillSelectionVisual;

// The rewarded offers of the skill choice screen: a re-deal of the cards, and, by chance on each
// deal, a take-all offer under a short countdown that picks every dealt card. The screen stops
// the game while it deals, so the countdown and the close after a take-all run on unscaled time.
class SkillMonetization : public engine::Component {
public:
    static constexpr float kButtonPunch = 0.1f;
    static constexpr float kButtonPunchDuration = 0.2f;
    static constexpr int kButtonPunchVibrato = 10;
    static constexpr float kButtonPunchElasticity = 1.0f;
    // Seconds between a granted take-all and the screen closing.
    static constexpr float kTakeAllCloseDelay = 1.0f;

    engine::Ref<SkillSelectionVisual> skillSelection;
    engine::Ref<RvButton> refreshRv;
    engine::Ref<engine::Image> fillImageTakeAll;
    float takeAllTimer = 3.0f;
    // The chance per deal that the take-all offer shows.
    float takeAllProbability = 0.0f;
    engine::Ref<RvButton> takeAllRv;

    void OnEnable() override;
    void OnDisable() override;

    void OnShowed();
    void OnRefresh(const std::string& placement);
    void OnClickTakeAll();
    void OnRewardedTakeAll(const std::string& placement);
    void StartTimer(float duration);
    void UpdateTimerDisplay();
    void TimerComplete();

    float RemainingTime() const { return _remainingTime; }
    bool TimerRunning() const;

private:
    void StopTimer();
    void SetShown(RvButton* button, bool shown);
    void CloseAfterTakeAll();

    float _remainingTime = 0.0f;
    engine::TweenHandle _timerTween;
    int _lastDisplayedSecond = 0;
    // The cards a granted take-all picked, until its close.
    std::vector<engine::Ref<SkillCard>> _takenDeal;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
