#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/signals/CombatSignals.hpp"

namespace engine {
class Button;
class Image;
class SignalBus;
class TextLabel;
class Transform;
}  // namespace engine

class ISilverCoinAccount;
class ISilverCoinSignal;
class LevelManager;
class PlayerHealth;
class RibbonUI;
class SilverChestAnimation;
class TimeManager;

// The battle's top bar: base health, the silver-coin counter, the wave counter with its start and
// complete popups, the damage flash, the pause button, and the chest and banner after each wave.
// Texts are written only when what they show changes, and the flash runs without tweens, so a
// steady stream of hits costs no allocation.
class InGameView : public engine::Component {
public:
    // Seconds of unscaled time before a wave popup slides in.
    static constexpr float kPopupDelay = 0.5f;
    static constexpr float kPopupInDuration = 0.25f;
    // Seconds of unscaled time the popup stays before it leaves.
    static constexpr float kPopupStay = 1.5f;
    static constexpr float kPopupOutDuration = 0.5f;
    // The coin counter's colour and scale pulse.
    static constexpr float kCoinPulseDuration = 0.25f;
    static constexpr float kCoinPulseScale = 1.5f;

    engine::Ref<engine::TextLabel> silverCoinsText;
    engine::Ref<engine::TextLabel> heartText;
    engine::Ref<engine::Image> heartSliderFillImage;
    engine::Ref<engine::TextLabel> wavesCountText;
    engine::Ref<engine::Image> damageFader;
    engine::Ref<engine::Button> pauseButton;
    // Seconds of one half of the damage flash.
    float flashTime = 0.15f;
    bool flashEnabled = true;
    engine::Ref<SilverChestAnimation> silverChestAnimation;
    engine::Ref<engine::Transform> popupParent;
    engine::Ref<engine::TextLabel> popupText;
    engine::Ref<RibbonUI> waveRibbon;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    void PauseGame();
    // Reloads the scene now active (a button's handler).
    void ReloadButton();

    // Signal and event handlers.
    // The board's coin-count announcement, with the count it carries.
    void UpdateSilverCoinsText(int coinAmount);
    void OnInventoryOpened() {}
    void OnInventoryClosed() {}
    void ShowWavePopup();
    void UpdateWaveCount();
    void WaveCompletedVisual(const CombatSignals::WaveCompleted& signal);
    void OnWaveCompleted();
    void OnPlayerDamaged();
    void OnArmorOrHealthUpdated();

    int PreviousSilverCoins() const { return _previousSilverCoins; }
    bool IsFlashing() const { return _flashing; }

private:
    void UpdateSilverCountVisual(int count);
    void ApplyWaveCount();
    // Slides the popup in with the text, and out again; a newer popup cuts an older one short.
    void PlayPopup(int run, bool complete, int waveNumber);
    void LeavePopup(int run);

    float _fadeTo = 0.0f;
    engine::Ref<ISilverCoinAccount> _inventoryManager;
    ISilverCoinSignal* _silverCoinSignal = nullptr;
    engine::Ref<LevelManager> _levelManager;
    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<PlayerHealth> _playerHealth;
    engine::Ref<TimeManager> _timeManager;
    int _previousSilverCoins = 0;
    float _popupY = 0.0f;

    // The damage flash: seconds into it, while it runs.
    float _flashElapsed = 0.0f;
    bool _flashing = false;
    // The health number shown, so the text is written only when it changes.
    int _shownHealth = 0;
    bool _healthShown = false;
    int _popupRun = 0;
    // What the handlers were attached to, so that disabling removes exactly that.
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
