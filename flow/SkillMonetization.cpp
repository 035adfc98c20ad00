/*
 * Ties the two rewarded buttons to the choice screen's deals. Once a deal's cards have landed,
 * OnShowed offers the refresh button and rolls for the take-all button, whose countdown is a
 * single tween held in _timerTween. A granted refresh deals new cards and so leads back to
 * OnShowed. A granted take-all picks the dealt cards, keeps them in _takenDeal and closes the
 * screen later only if that deal is still up.
 */
#include "flow/SkillMonetization.hpp"

#include <cmath>

#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/Easing.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "flow/SkillSelectionVisual.hpp"
#include "framework/views/RvButton.hpp"

void SkillMonetization::OnEnable() {
    engine::Component::OnEnable();
    using M = SkillMonetization;
    if (SkillSelectionVisual* visual = skillSelection.Get())
        _subscriptions += visual->OnShowed.Connect(this, &M::OnShowed);
    if (RvButton* rv = refreshRv.Get())
        _subscriptions += rv->OnRewarded.Connect(this, &M::OnRefresh);
    if (RvButton* rv = takeAllRv.Get()) {
        _subscriptions += rv->OnClicked.Connect(this, &M::OnClickTakeAll);
        _subscriptions += rv->OnRewarded.Connect(this, &M::OnRewardedTakeAll);
    }
}

void SkillMonetization::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void SkillMonetization::OnShowed() {
    if (RvButton* rv = refreshRv.Get()) {
        SetShown(rv, true);
        rv->Init();
    }
    // Rolled on every deal and every re-deal.
    const float roll = engine::Random::Range(0.0f, 1.0f);
    // The comparison is strict, so a probability of 0 never shows the offer; at 0.25 a roll of 0.2
    // shows it and 0.25 does not.
    if (roll < takeAllProbability) {
        StartTimer(takeAllTimer);
        SetShown(takeAllRv.Get(), true);
    } else {
        // A re-deal can arrive while the previous deal's countdown runs, so a failed roll must end
        // it too.
        StopTimer();
        SetShown(takeAllRv.Get(), false);
    }
}

void SkillMonetization::StartTimer(float duration) {
    // Two live countdowns would both write _remainingTime.
    StopTimer();
    _remainingTime = duration;
    _lastDisplayedSecond = 0;
    _timerTween = engine::Tween::Value<float>(duration, 0.0f, duration,
                                              [this](float value) { _remainingTime = value; })
                      .SetEase(engine::Ease::Linear)
                      .SetUnscaled(true)
                      .SetOwner(*this)
                      .OnStep([this] { UpdateTimerDisplay(); })
                      .OnComplete([this] {
                          // The handle is dropped first, so StopTimer inside TimerComplete does
                          // not kill the tween from its own completion callback.
                          _timerTween = {};
                          TimerComplete();
                      });
}

void SkillMonetization::UpdateTimerDisplay() {
    if (engine::Image* fill = fillImageTakeAll.Get())
        fill->fillAmount = takeAllTimer > 0.0f ? _remainingTime / takeAllTimer : 0.0f;
    const int second = static_cast<int>(std::floor(_remainingTime));
    // One punch per whole second: 2.9 floors to 2 and punches, 2.1 is still 2 and returns here,
    // 1.9 punches again.
    if (second == _lastDisplayedSecond) return;
    _lastDisplayedSecond = second;
    if (RvButton* rv = takeAllRv.Get())
        engine::Tween::PunchScale(rv->transform(),
                                  engine::Vector3(kButtonPunch, kButtonPunch, kButtonPunch),
                                  kButtonPunchDuration, kButtonPunchVibrato, kButtonPunchElasticity)
            .SetUnscaled(true);
}

void SkillMonetization::TimerComplete() {
    StopTimer();
    SetShown(takeAllRv.Get(), false);
}

void SkillMonetization::OnClickTakeAll() {
    // The offer stays while the video plays.
    StopTimer();
}

void SkillMonetization::OnRewardedTakeAll(const std::string&) {
    StopTimer();
    SkillSelectionVisual* visual = skillSelection.Get();
    if (!visual) return;
    visual->SelectAll();
    // Read after the picks, since they may change what is dealt and the later comparison needs the
    // final list.
    _takenDeal = visual->ActiveSkillCards();
    engine::Tween::InvokeLater(*this, kTakeAllCloseDelay, &SkillMonetization::CloseAfterTakeAll,
                               true);
}

void SkillMonetization::CloseAfterTakeAll() {
    SetShown(takeAllRv.Get(), false);
    SetShown(refreshRv.Get(), false);
    // Only the deal that was taken: a later point's deal may have opened the screen meanwhile.
    SkillSelectionVisual* visual = skillSelection.Get();
    // A pick's own scheduled close may have come first, and Hide fires its completed signal even
    // on a closed screen, hence the IsOpen check.
    if (visual && visual->IsOpen() && visual->ActiveSkillCards() == _takenDeal) visual->Hide();
    _takenDeal.clear();
}

void SkillMonetization::OnRefresh(const std::string&) {
    SkillSelectionVisual* visual = skillSelection.Get();
    if (!visual) return;
    // HideCards returns the cards but leaves the screen open, so ShowCards keeps the
    // resume-on-close choice already made.
    visual->HideCards();
    // The new cards' landing rolls the take-all offer again.
    visual->ShowCards(nullptr);
}

bool SkillMonetization::TimerRunning() const {
    return _timerTween.IsActive();
}

void SkillMonetization::StopTimer() {
    if (_timerTween.IsActive()) _timerTween.Kill();
    _timerTween = {};
}

void SkillMonetization::SetShown(RvButton* button, bool shown) {
    if (button) button->sceneObject().SetActive(shown);
}
