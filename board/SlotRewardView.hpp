#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/records/InventoryData.hpp"
#include "framework/signals/CombatSignals.hpp"

namespace engine {
class SignalBus;
}  // namespace engine
class GameLoader;
class ItemsCombatManager;
class RvButton;
class SlotCardView;
class SlotTarget;
class SoundManager;
class SoundPlayer;
class TimeManager;
class UIView;

// The after-boss merge wheel of the battle scene: when a boss dies before the level's last wave
// has ended, a wheel of the placed weapons below the top levels stops the game, spins and merges
// the weapon it stops on one level up on the board. One rewarded re-spin merges a second one;
// closing the wheel resumes play. The battle installer binds it as the scene's single instance.
//
// Everything the wheel animates runs on unscaled time, since the game stands at time scale 0
// while it is open.
class SlotRewardView : public engine::Component {
public:
    static constexpr int kFullTurns = 3;
    // Weapons from this level on are not put on the wheel.
    static constexpr int kTopLevel = 4;
    static constexpr int kMinCandidates = 3;
    // Every spin of the battle after the player has skipped one.
    static constexpr float kSkippedSpinDuration = 0.05f;
    static constexpr float kSkipSnapDuration = 0.1f;
    static constexpr float kIndicatorFlightDuration = 0.5f;
    static constexpr float kCardPopDuration = 0.5f;
    static constexpr float kDegToRad = 0.017453292f;
    // Slots nearer the anchor than this are not turned.
    static constexpr float kMinSlotDistance = 1e-5f;

    engine::Ref<UIView> view;
    // Its parent is the part that turns with the wheel; copies of it are the slots.
    engine::Ref<SlotTarget> slotTargetTemplate;
    int maxNumberOfSkills = 0;
    // Distance of a slot from the anchor.
    float radius = 1.0f;
    // The wheel's centre; its up direction is the pointer's.
    engine::Ref<engine::Transform> anchorPoint;
    engine::Ref<engine::RectTransform> wheelTransform;
    float spinDuration = 5.0f;
    engine::Ref<engine::Button> skipButton;
    engine::Ref<RvButton> reRollRvButton;
    // Marks the won slot and flies to its result card.
    engine::Ref<engine::RectTransform> slotIndicator;
    // The result cards, one per merge of an opening; the first is copied when they run out.
    std::vector<engine::Ref<SlotCardView>> slotTargetVisuals;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::TextLabel> tapAnywhereText;
    const engine::AudioClip* slotRotateClip = nullptr;
    const engine::AudioClip* slotCompleteClip = nullptr;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    // On a boss's death: opens the wheel when the battle allows it and there are enough
    // weapons to merge; otherwise the game goes on untouched.
    void TryOpen();
    void OnWaveCompleted(const CombatSignals::WaveCompleted& signal);
    void Open();
    // A new wheel from the weapons that can still be merged, then its spin.
    void PrepareAndSpin();
    void SpinWheel();
    void SkipSpin();
    void GrantReward();
    void ShowCloseOption();
    // The re-spin's video has been watched.
    void GiveReward(const std::string& placement);
    void Close();

    // The whole degree a spin ends on: halves go to the even neighbour.
    static float FinalAngle(float targetAngle);

    bool IsOpen() const { return _isOpen; }
    bool IsSpinning() const { return _isSpinning; }
    bool SkipPressed() const { return _skipPressed; }
    int TargetRewardIndex() const { return _targetRewardIndex; }
    float TargetAngle() const { return _targetAngle; }
    int NumberOfSkills() const { return _numberOfSkills; }
    int SelectedIndex() const { return _selectedIndex; }
    bool Rewarded() const { return _rewarded; }
    const std::vector<engine::Ref<SlotTarget>>& TargetSlots() const { return _targetSlots; }
    // The weapons the current wheel was built from, in list order.
    const std::vector<::ItemDetails>& Candidates() const { return _itemDetailsList; }

private:
    // The placed weapons below the top levels whose board item is still there and can merge.
    void CollectCandidates();
    void UpdateSlotHighlights();
    void OnIndicatorArrived(engine::Ref<SlotCardView> card, ::ItemDetails won);
    SlotCardView* NextCard();
    void ShowPart(engine::Component* part, bool shown);
    bool LaidOut() const;

    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<SoundManager> _soundManager;
    engine::Ref<ItemsCombatManager> _itemsCombatManager;
    engine::Ref<TimeManager> _timeManager;
    engine::Ref<GameLoader> _gameLoader;

    float _targetAngle = 0.0f;
    bool _isSpinning = false;
    // Lasts the battle: every later spin is short.
    bool _skipPressed = false;
    std::vector<engine::Ref<SlotTarget>> _targetSlots;
    int _targetRewardIndex = 0;
    int _selectedIndex = 0;
    engine::Ref<SoundPlayer> _slotRotatePlayer;
    std::vector<::ItemDetails> _itemDetailsList;
    int _numberOfSkills = 0;
    bool _rewarded = false;
    bool _isLastWave = false;
    bool _isOpen = false;
    engine::TweenHandle _spinTween;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
