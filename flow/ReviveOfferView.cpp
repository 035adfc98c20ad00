/*
 * Shows a timed revive offer when the OfferRevive signal arrives and passes the answer to the
 * level manager as Revive or FailLevel. The flag _offered is set when the offer opens and cleared
 * by Close, so the first answer counts and later ones return at once. The free button revives
 * directly; the other button stops the countdown and waits for its reward or cancel event. A
 * countdown that runs out counts as a cancel. While enabled, the view is also registered with the
 * level manager.
 */
#include "flow/ReviveOfferView.hpp"

#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/math/Easing.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flow/LevelManager.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "framework/views/RvButton.hpp"
#include "framework/views/UIView.hpp"

void ReviveOfferView::Inject(engine::Resolver& resolver) {
    _signal = &resolver.signalBus();
    _levelManager = resolver.TryResolve<LevelManager>();
    _gameLoader = resolver.TryResolve<GameLoader>();
    _soundManager = resolver.TryResolve<SoundManager>();
}

void ReviveOfferView::OnEnable() {
    engine::Component::OnEnable();
    using V = ReviveOfferView;
    if (_signal && _signal->IsDeclared<CombatSignals::OfferRevive>())
        _subscriptions += _signal->Connect<CombatSignals::OfferRevive>(this, &V::OnOfferRevive);
    if (RvButton* rv = reviveButton.Get()) {
        // The click stops the countdown, which could otherwise run out and fail the level before
        // the reward or cancel event arrives.
        _subscriptions += rv->OnClicked.Connect(this, &V::CancelTimer);
        _subscriptions += rv->OnRewarded.Connect(this, &V::Revive);
        _subscriptions += rv->OnCancelled.Connect(this, &V::CancelRevive);
    }
    if (engine::Button* button = freeReviveButton.Get())
        _subscriptions += button->OnClick.Connect(this, &V::FreeRevive);
    if (LevelManager* level = _levelManager.Get()) level->SetReviveOfferView(this);
}

void ReviveOfferView::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
    if (LevelManager* level = _levelManager.Get()) level->SetReviveOfferView(nullptr);
}

void ReviveOfferView::OnOfferRevive() {
    _offered = true;
    if (UIView* popup = view.Get()) popup->Show(false);
    GameLoader* loader = _gameLoader.Get();
    // Without a loader there is no free revive. The flag shows one button and hides the other, so
    // the two are not offered together.
    const bool free = loader && loader->FreeReviveAvailable();
    if (RvButton* rv = reviveButton.Get()) rv->sceneObject().SetActive(!free);
    if (engine::Button* button = freeReviveButton.Get()) button->sceneObject().SetActive(free);
    if (free) {
        // Spent as soon as it is offered, so leaving the level cannot keep it for later.
        loader->SetFreeReviveAvailable(false);
    } else if (RvButton* rv = reviveButton.Get()) {
        rv->Init();
    }
    StartTimer(timerDuration);
}

// Runs on unscaled time because play is stopped while the offer waits; scaled time would hold the
// countdown as well. A countdown still running is ended first, so two of them do not write
// _remainingTime in turn.
void ReviveOfferView::StartTimer(float duration) {
    StopTimer();
    _remainingTime = duration;
    _lastDisplayedSecond = 0;
    // Linear, so that each label stands for one real second.
    _timerTween = engine::Tween::Value<float>(duration, 0.0f, duration,
                                              [this](float value) { _remainingTime = value; })
                      .SetEase(engine::Ease::Linear)
                      .SetUnscaled(true)
                      .SetOwner(*this)
                      .OnStep([this] { UpdateTimerDisplay(); })
                      .OnComplete([this] {
                          // The handle is dropped first because TimerComplete leads through Close
                          // to StopTimer, which would otherwise deal with this tween from inside
                          // its own callback.
                          _timerTween = {};
                          TimerComplete();
                      });
}

// Called on each tween step but acts only when the whole second changes, so the label, the heart
// and the beat stay together. The floor picks the moment and the rounding picks the number: at
// 8.99 the floor drops from 9 to 8 and the label turns to 9, which then stands for about a second.
void ReviveOfferView::UpdateTimerDisplay() {
    const int second = static_cast<int>(std::floor(_remainingTime));
    if (second == _lastDisplayedSecond) return;
    _lastDisplayedSecond = second;
    if (engine::TextLabel* label = timerText.Get())
        label->text = std::to_string(static_cast<long>(std::lround(_remainingTime)));
    if (engine::Image* heart = reviveHeart.Get())
        engine::Tween::PunchScale(heart->transform(),
                                  engine::Vector3(kHeartPunch, kHeartPunch, kHeartPunch),
                                  kHeartPunchDuration, kHeartPunchVibrato, kHeartPunchElasticity)
            .SetUnscaled(true);
    if (SoundManager* sound = _soundManager.Get()) sound->Play(beatClip);
}

void ReviveOfferView::TimerComplete() {
    if (engine::TextLabel* label = timerText.Get()) label->text = kTimeUpText;
    CancelRevive();
}

void ReviveOfferView::CancelTimer() {
    StopTimer();
}

// The event's string is not used, which lets FreeRevive share this path with an empty one.
void ReviveOfferView::Revive(const std::string&) {
    if (!_offered) return;
    // Closing comes before the level manager is told, so a call that leads back here finds no open
    // offer and returns.
    Close();
    if (LevelManager* level = _levelManager.Get()) level->Revive();
}

void ReviveOfferView::FreeRevive() {
    Revive(std::string());
}

// Reached both from the end of the countdown and from the button's cancel event; _offered keeps
// the second from failing a level already answered for.
void ReviveOfferView::CancelRevive() {
    if (!_offered) return;
    Close();
    if (LevelManager* level = _levelManager.Get()) level->FailLevel();
}

void ReviveOfferView::Close() {
    _offered = false;
    StopTimer();
    if (UIView* popup = view.Get()) popup->Hide();
}

bool ReviveOfferView::TimerRunning() const {
    return _timerTween.IsActive();
}

void ReviveOfferView::StopTimer() {
    // Only an active tween is killed; the handle is emptied either way, so calling this again, or
    // with no countdown started, does nothing.
    if (_timerTween.IsActive()) _timerTween.Kill();
    _timerTween = {};
}
