/*
 * Keeps the battle screen in step with the fight: health, coins, wave counter, damage flash, wave
 * popups and pausing. OnEnable connects bus signals and direct notices to handlers, which set a
 * widget at once or start tweens and delayed calls; the flash is instead advanced by hand in
 * OnUpdate. Popups begin in ShowWavePopup or WaveCompletedVisual and pass through PlayPopup and
 * LeavePopup, with _popupRun telling a current step from an outdated one. OnStart has to read the
 * layout before a flash or popup plays, as both use its values.
 */
#include "flow/InGameView.hpp"

#include <algorithm>

#include "combat/PlayerHealth.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/math/Easing.hpp"
#include "engine/math/MathUtil.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flow/ISilverCoinAccount.hpp"
#include "flow/ISilverCoinSignal.hpp"
#include "flow/LevelManager.hpp"
#include "flow/RibbonUI.hpp"
#include "flow/SilverChestAnimation.hpp"
#include "framework/scenes/TimeManager.hpp"

namespace {

// The flash's halves ease as the tween library's default ease does.
constexpr engine::Ease kFlashEase = engine::Ease::OutQuad;

}  // namespace

void InGameView::Inject(engine::Resolver& resolver) {
    _signalBus = &resolver.signalBus();
    // The board is absent from scenes without a run inventory; the signal carries the count then.
    _inventoryManager = resolver.TryResolve<ISilverCoinAccount>();
    _silverCoinSignal = resolver.Resolve<ISilverCoinSignal>();
    _levelManager = resolver.Resolve<LevelManager>();
    _playerHealth = resolver.Resolve<PlayerHealth>();
    _timeManager = resolver.Resolve<TimeManager>();
}

void InGameView::OnEnable() {
    engine::Component::OnEnable();
    using S = CombatSignals;
    using V = InGameView;
    if (_silverCoinSignal)
        _subscriptions += _silverCoinSignal->ConnectCountUpdated(
            *_signalBus, [this](int coinAmount) { UpdateSilverCoinsText(coinAmount); });
    _subscriptions += _signalBus->Connect<S::OpenInventory>(this, &V::OnInventoryOpened);
    _subscriptions +=
        _signalBus->Connect<S::InventoryModificationCompleted>(this, &V::OnInventoryClosed);
    _subscriptions +=
        _signalBus->Connect<S::InventoryModificationCompleted>(this, &V::ShowWavePopup);
    _subscriptions +=
        _signalBus->Connect<S::InventoryModificationCompleted>(this, &V::UpdateWaveCount);
    // No signal type is named because the handler takes the signal as its parameter;
    // OnWaveCompleted hears the same signal without its data.
    _subscriptions += _signalBus->Connect(this, &V::WaveCompletedVisual);
    _subscriptions += _signalBus->Connect<S::WaveCompleted>(this, &V::OnWaveCompleted);
    _subscriptions += _signalBus->Connect<S::LevelStarted>(this, &V::UpdateWaveCount);
    _subscriptions += _signalBus->Connect<S::PlayerDamaged>(this, &V::OnPlayerDamaged);
    if (pauseButton) _subscriptions += pauseButton->OnClick.Connect(this, &V::PauseGame);
    if (PlayerHealth* health = _playerHealth.Get())
        _subscriptions += health->OnArmorOrHealthUpdated.Connect(this, &V::OnArmorOrHealthUpdated);
}

void InGameView::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void InGameView::OnStart() {
    engine::Component::OnStart();
    // The fill set in the scene becomes the flash's peak. It has to be read here, since a finished
    // flash leaves 0 in its place.
    if (damageFader) _fadeTo = damageFader->fillAmount;
    if (popupParent) _popupY = popupParent->position().y;
}

void InGameView::OnUpdate() {
    engine::Component::OnUpdate();
    if (!_flashing) return;
    engine::Image* fader = damageFader.Get();
    _flashElapsed += engine::Time::deltaTime();
    // One flash lasts twice flashTime. Testing flashTime here also keeps the division below from
    // dividing by zero.
    if (!fader || flashTime <= 0.0f || _flashElapsed >= 2.0f * flashTime) {
        _flashing = false;
        if (fader) {
            fader->SetFillAmount(0.0f);
            fader->SetEnabled(false);
        }
        return;
    }
    // There and back: the second half plays the first in reverse.
    const float progress = _flashElapsed / flashTime;
    // With flashTime 0.5, 0.25 s gives progress 0.5 and 0.75 s gives 1.5, mirrored to 0.5; both
    // ease to 0.75 of the peak.
    const float eased = progress < 1.0f ? engine::Evaluate(kFlashEase, progress)
                                        : engine::Evaluate(kFlashEase, 2.0f - progress);
    fader->SetFillAmount(_fadeTo * eased);
}

void InGameView::OnArmorOrHealthUpdated() {
    PlayerHealth* health = _playerHealth.Get();
    if (!health) return;
    // Rounded up so that a base with 0.3 health left reads 1, not 0. The bar below uses the
    // unrounded value.
    const int shown = engine::CeilToInt(health->CurrentBaseHealth());
    if (heartText && (!_healthShown || shown != _shownHealth)) {
        heartText->text = std::to_string(shown);
        _shownHealth = shown;
        _healthShown = true;
    }
    const float total = health->TotalBaseHealth();
    if (heartSliderFillImage)
        heartSliderFillImage->SetFillAmount(total > 0.0f ? health->CurrentBaseHealth() / total
                                                         : 0.0f);
}

void InGameView::UpdateSilverCoinsText(int coinAmount) {
    const ISilverCoinAccount* inventory = _inventoryManager.Get();
    const int count = inventory ? inventory->AvailableSilverCoins() : coinAmount;
    if (silverCoinsText) silverCoinsText->text = std::to_string(count);
    UpdateSilverCountVisual(count);
}

void InGameView::UpdateSilverCountVisual(int count) {
    if (count == _previousSilverCoins) return;
    const bool rose = count > _previousSilverCoins;
    _previousSilverCoins = count;
    engine::TextLabel* label = silverCoinsText.Get();
    if (!label) return;
    label->text = std::to_string(count);

    // A newer change restarts the pulse from wherever the last one had got to.
    engine::Tween::KillOn(label);
    const engine::Color flash = rose ? engine::Color::green() : engine::Color::red();
    auto colourTo = [label](engine::Color end) {
        return engine::Tween::To<engine::Color>([label] { return label->color; },
                                                [label](engine::Color c) { label->color = c; }, end,
                                                kCoinPulseDuration);
    };
    // SetTarget is what lets the KillOn above find this sequence at the next change.
    engine::Tween::Sequence()
        .Append(colourTo(flash))
        .Append(colourTo(engine::Color::white()))
        .SetTarget(label)
        .SetOwner(*label);

    engine::Transform* parent = label->transform().parent();
    if (!parent) return;
    engine::Tween::KillOn(parent);
    // The two back-and-forth loops grow the parent and return it to its starting scale. After an
    // interrupted pulse that may be 1.1, so the last tween brings it to 1 and the size does not
    // creep up.
    engine::Tween::Sequence()
        .Append(engine::Tween::Scale(*parent, kCoinPulseScale, kCoinPulseDuration)
                    .SetEase(engine::Ease::OutBounce)
                    .SetLoops(2, engine::LoopType::BackAndForth))
        .Append(engine::Tween::Scale(*parent, 1.0f, kCoinPulseDuration))
        .SetTarget(parent)
        .SetOwner(*parent);
}

void InGameView::OnPlayerDamaged() {
    engine::Image* fader = damageFader.Get();
    if (!fader) return;
    if (!flashEnabled) {
        _flashing = false;
        fader->SetEnabled(false);
        return;
    }
    fader->SetEnabled(true);
    // A hit during a flash starts it over from empty instead of running a second one beside it.
    fader->SetFillAmount(0.0f);
    _flashElapsed = 0.0f;
    _flashing = true;
}

void InGameView::UpdateWaveCount() {
    // The next tween update comes after the spawner has moved on past a completed wave.
    engine::Tween::InvokeLater(*this, 0.0f, &InGameView::ApplyWaveCount, true);
}

// With 10 waves and WaveNumber at 11 the text reads WAVE 10/10. A total of 0 skips the cap, which
// would otherwise pull the number down to 0.
void InGameView::ApplyWaveCount() {
    const LevelManager* level = _levelManager.Get();
    if (!wavesCountText || !level) return;
    const int total = level->TotalWaves();
    // Past the last wave the spawner's index points beyond the level; the counter stays on it.
    const int wave = total > 0 ? std::min(level->WaveNumber(), total) : level->WaveNumber();
    wavesCountText->text = "WAVE " + std::to_string(wave) + "/" + std::to_string(total);
}

void InGameView::ShowWavePopup() {
    const LevelManager* level = _levelManager.Get();
    if (!level) return;
    // A new run number outdates popup steps still waiting: if run 4 is pending when run 5 starts,
    // its callback compares 4 with 5 and returns.
    const int run = ++_popupRun;
    // Captured now, so the popup names this wave even if the level moves on during the delay.
    const int wave = level->WaveNumber();
    engine::Tween::InvokeLater(
        *this, kPopupDelay, [run, wave](InGameView& self) { self.PlayPopup(run, false, wave); },
        true);
}

void InGameView::WaveCompletedVisual(const CombatSignals::WaveCompleted& signal) {
    const int run = ++_popupRun;
    // The wave the signal reports, which is right after a forced clear too, where the spawner's
    // index does not move on.
    const int wave = std::max(signal.WaveNumber, 1);
    engine::Tween::InvokeLater(
        *this, kPopupDelay, [run, wave](InGameView& self) { self.PlayPopup(run, true, wave); },
        true);
}

void InGameView::PlayPopup(int run, bool complete, int waveNumber) {
    if (run != _popupRun) return;
    if (popupText)
        popupText->text =
            "WAVE " + std::to_string(waveNumber) + (complete ? " COMPLETE!" : " START!");
    engine::Transform* popup = popupParent.Get();
    if (!popup) return;
    // Stops a popup that is still sliding before it is put back at its start; the old tween would
    // otherwise go on moving it.
    engine::Tween::KillOn(popup);
    popup->SetPosition({0.0f, _popupY, 0.0f});
    // The popup enters from _popupY, rests at 0 for kPopupStay and leaves to -_popupY: 600, 0,
    // then -600.
    engine::Tween::MoveY(*popup, 0.0f, kPopupInDuration)
        .SetEase(engine::Ease::InSine)
        .OnComplete([self = engine::Ref<InGameView>(this), run] {
            if (!self) return;
            engine::Tween::InvokeLater(
                *self.Get(), kPopupStay, [run](InGameView& view) { view.LeavePopup(run); }, true);
        });
}

void InGameView::LeavePopup(int run) {
    if (run != _popupRun) return;
    if (engine::Transform* popup = popupParent.Get())
        engine::Tween::MoveY(*popup, -_popupY, kPopupOutDuration);
}

void InGameView::OnWaveCompleted() {
    if (SilverChestAnimation* chest = silverChestAnimation.Get()) chest->OpenChest();
    UpdateWaveCount();
    if (RibbonUI* ribbon = waveRibbon.Get()) ribbon->Show(true, nullptr);
}

void InGameView::PauseGame() {
    // Without a time manager the game is still halted by a time scale of 0; the menu signal is
    // fired in both cases.
    if (TimeManager* time = _timeManager.Get())
        time->PauseGame();
    else
        engine::Time::SetTimeScale(0.0f);
    _signalBus->Fire(CombatSignals::PauseMenuOpened{});
}

void InGameView::ReloadButton() {
    engine::SceneManager& scenes = engine::Application::Current().scenes();
    // Loads the active scene again by its registry index; with no active scene the button does
    // nothing.
    if (const engine::Scene* scene = scenes.activeScene())
        scenes.LoadSceneAsync(scene->registryIndex());
}
