/*
 * Pauses the game when a boss dies, spins a wheel of the board's mergeable weapons and merges the
 * winner one step up. TryOpen decides whether to open, Open resets the screen, and PrepareAndSpin
 * builds the slots and starts SpinWheel. The spin ends in GrantReward, by itself or through
 * SkipSpin; the indicator then flies to a card and OnIndicatorArrived does the merge. GiveReward
 * allows one more spin per opening, and Close resumes the game. _isOpen, _isSpinning and _rewarded
 * decide which steps a click or callback may take.
 */
#include "board/SlotRewardView.hpp"

#include <algorithm>
#include <cmath>

#include "board/BagDraggableItem.hpp"
#include "board/SlotCardView.hpp"
#include "board/SlotTarget.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/math/Easing.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/audio/SoundPlayer.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/scenes/TimeManager.hpp"
#include "framework/views/ButtonFeedback.hpp"
#include "framework/views/RvButton.hpp"
#include "framework/views/UIView.hpp"

void SlotRewardView::Inject(engine::Resolver& resolver) {
    _signalBus = &resolver.signalBus();
    _soundManager = resolver.TryResolve<SoundManager>();
    _itemsCombatManager = resolver.TryResolve<ItemsCombatManager>();
    _timeManager = resolver.TryResolve<TimeManager>();
    _gameLoader = resolver.TryResolve<GameLoader>();
}

void SlotRewardView::OnEnable() {
    using S = CombatSignals;
    using V = SlotRewardView;
    // Each signal is connected only if the bus declares it, so the view also works in a context
    // that lacks one of them.
    if (_signalBus && _signalBus->IsDeclared<S::BossDied>())
        _subscriptions += _signalBus->Connect<S::BossDied>(this, &V::TryOpen);
    if (_signalBus && _signalBus->IsDeclared<S::WaveCompleted>())
        _subscriptions += _signalBus->Connect<S::WaveCompleted>(this, &V::OnWaveCompleted);
    if (engine::Button* button = skipButton.Get())
        _subscriptions += button->OnClick.Connect(this, &V::SkipSpin);
    if (engine::Button* button = closeButton.Get())
        _subscriptions += button->OnClick.Connect(this, &V::Close);
    if (RvButton* rv = reRollRvButton.Get()) {
        _subscriptions += rv->OnRewarded.Connect(this, &V::GiveReward);
        _subscriptions += rv->OnCancelled.Connect(this, &V::Close);
    }
}

void SlotRewardView::OnDisable() {
    // OnEnable connects everything anew, so connections kept here would make each handler run
    // twice after a re-enable.
    _subscriptions.Clear();
}

void SlotRewardView::OnUpdate() {
    if (_isSpinning) UpdateSlotHighlights();
}

void SlotRewardView::OnWaveCompleted(const CombatSignals::WaveCompleted& signal) {
    // Kept until the next wave completes; TryOpen reads it to keep the wheel shut after the last
    // wave.
    _isLastWave = signal.IsLastWave;
}

// ---- Opening ------------------------------------------------------------------------------

void SlotRewardView::TryOpen() {
    // A second boss falling while the wheel is up must not rebuild it under the player.
    if (_isOpen || _isLastWave) return;
    GameLoader* loader = _gameLoader.Get();
    if (!loader || loader->CurrentProgression() == 1) return;
    // Gathered here only to count them. PrepareAndSpin gathers again for each spin.
    CollectCandidates();
    if (static_cast<int>(_itemDetailsList.size()) < kMinCandidates) return;
    if (!LaidOut()) return;
    Open();
}

bool SlotRewardView::LaidOut() const {
    // Tested before Open pauses the game, so an incomplete setup does not interrupt play.
    if (maxNumberOfSkills >= 1 && slotTargetTemplate && wheelTransform && anchorPoint) return true;
    engine::Log::Error("SlotRewardView on '" + name() +
                       "' lacks its slot template, wheel, anchor or slot count; it stays closed.");
    return false;
}

void SlotRewardView::CollectCandidates() {
    // Rebuilt from nothing each time, because a merge changes which items can still go up.
    _itemDetailsList.clear();
    ItemsCombatManager* combat = _itemsCombatManager.Get();
    if (!combat) return;
    for (const ::ItemDetails& details : combat->AttackerDetailsList()) {
        if (!details.bagItemData || details.bagItemData->itemLevel >= kTopLevel) continue;
        // An earlier merge replaced the board item, or nothing lies above it: nothing to merge.
        const BagDraggableItem* item = details.bagDraggableItem.Get();
        if (!item || item->sceneObject().IsPendingDestroy() || !item->GetMergeToItem()) continue;
        _itemDetailsList.push_back(details);
    }
}

void SlotRewardView::Open() {
    _isOpen = true;
    // Close makes the same choice between the time manager and the raw time scale, so whichever
    // stopped the game also restarts it.
    if (TimeManager* time = _timeManager.Get()) {
        time->PauseGame();
    } else {
        engine::Time::SetTimeScale(0.0f);
    }
    if (UIView* screen = view.Get()) screen->Show(false);
    ShowPart(skipButton.Get(), true);
    RvButton* rv = reRollRvButton.Get();
    if (rv) rv->SetEnabled(false);
    for (const auto& card : slotTargetVisuals) ShowPart(card.Get(), false);
    // Cards are filled from the first again; copies added during an earlier opening are reused.
    _selectedIndex = 0;
    if (rv) {
        rv->sceneObject().SetActive(false);
        ShowPart(rv->CancelButton(), false);
    }
    // Must be cleared before the spin below, since GrantReward reads it to choose between the
    // re-roll and the way out.
    _rewarded = false;
    ShowPart(tapAnywhereText.Get(), false);
    ShowPart(closeButton.Get(), false);
    PrepareAndSpin();
}

// ---- The wheel ----------------------------------------------------------------------------

void SlotRewardView::PrepareAndSpin() {
    ShowPart(slotIndicator.Get(), false);
    // A re-spin starts with the previous spin's slots still in place; they go before new ones are
    // made.
    for (const auto& slot : _targetSlots)
        if (SlotTarget* target = slot.Get()) engine::Destroy(&target->sceneObject());
    _targetSlots.clear();

    CollectCandidates();
    // Three candidates and a limit of eight give three slots; a negative limit gives none.
    _numberOfSkills =
        std::max(0, std::min(static_cast<int>(_itemDetailsList.size()), maxNumberOfSkills));
    SlotTarget* slotTemplate = slotTargetTemplate.Get();
    engine::Transform* anchor = anchorPoint.Get();
    if (_numberOfSkills == 0 || !slotTemplate || !anchor) {
        // Nothing left to merge: the wheel offers only its way out.
        ShowPart(skipButton.Get(), false);
        ShowPart(tapAnywhereText.Get(), true);
        ShowPart(closeButton.Get(), true);
        return;
    }

    const engine::Vector3 centre = anchor->position();
    for (int i = 0; i < _numberOfSkills; ++i) {
        // Slots are spread evenly, counter-clockwise from the right: four of them stand at 0, 90,
        // 180 and 270 degrees, the second straight above the centre.
        const float degrees = static_cast<float>(i) * 360.0f / static_cast<float>(_numberOfSkills);
        const float angle = degrees * kDegToRad;
        const engine::Vector3 position =
            centre + engine::Vector3{std::cos(angle) * radius, std::sin(angle) * radius, 0.0f};
        engine::SceneObject* object = engine::SpawnCopy(slotTemplate->sceneObject(), position,
                                                        engine::Quaternion::Identity());
        SlotTarget* slot = object ? object->GetComponent<SlotTarget>() : nullptr;
        // A failed copy is dropped and the loop goes on; the count is corrected afterwards.
        if (!slot) {
            engine::Log::Error("SlotRewardView on '" + name() + "' could not copy its slot.");
            if (object) engine::Destroy(object);
            continue;
        }
        const engine::Vector3 outward = position - centre;
        // With almost no distance from the centre there is no outward direction, so the slot keeps
        // its identity rotation. Otherwise its up axis points outward: the slot at the top gets 0
        // degrees, the one at the right -90.
        if (outward.Magnitude() > kMinSlotDistance) {
            // Turned about the screen axis alone, so a slot straight below is not flipped over.
            const float facing = std::atan2(outward.y, outward.x) / kDegToRad - 90.0f;
            slot->transform().SetRotation(engine::Quaternion::Euler({0.0f, 0.0f, facing}));
        }
        slot->transform().SetSiblingIndex(1);
        slot->ResetSkillImageRotation();
        _targetSlots.emplace_back(slot);
    }
    slotTemplate->sceneObject().SetActive(false);
    // Recounted because some copies may have failed. The list has no gaps, so slot i takes
    // candidate i and Init gets the number of slots really on the wheel.
    _numberOfSkills = static_cast<int>(_targetSlots.size());
    if (_numberOfSkills == 0) return;
    for (int i = 0; i < _numberOfSkills; ++i)
        _targetSlots[static_cast<std::size_t>(i)]->Init(
            _itemDetailsList[static_cast<std::size_t>(i)], _numberOfSkills);

    // The draw sets the angle the wheel stops at. The prize goes to the slot that is active at
    // rest, and the drawn slot wins only if none is.
    _targetRewardIndex = engine::Random::Range(0, _numberOfSkills);
    _targetAngle = _targetSlots[static_cast<std::size_t>(_targetRewardIndex)]
                       ->transform()
                       .localEulerAngles()
                       .z;
    SpinWheel();
}

float SlotRewardView::FinalAngle(float targetAngle) {
    // Rounds to a whole degree, halves going to the even neighbour: 44.4 gives 44, 44.6 gives 45,
    // 44.5 gives 44 and 45.5 gives 46.
    const float below = std::floor(targetAngle);
    const float rest = targetAngle - below;
    if (rest < 0.5f) return below;
    if (rest > 0.5f) return below + 1.0f;
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

void SlotRewardView::SpinWheel() {
    if (_isSpinning) return;
    engine::RectTransform* wheel = wheelTransform.Get();
    if (!wheel) return;
    // Set before the tween starts, since OnUpdate and the completion callback both act only while
    // it is true.
    _isSpinning = true;
    SoundManager* sound = _soundManager.Get();
    _slotRotatePlayer = sound && slotRotateClip ? sound->Play(slotRotateClip) : nullptr;
    // SkipSpin sets the flag during a running spin, so the shorter time applies to the spin after
    // it, such as a re-roll.
    const float duration = _skipPressed ? kSkippedSpinDuration : spinDuration;
    const float finalAngle = FinalAngle(_targetAngle);
    // Whole turns are added so the wheel visibly goes round before settling; they do not change
    // where it stops.
    const float end = static_cast<float>(kFullTurns) * 360.0f + finalAngle;
    // The callback may run after the view is gone, so it holds a Ref and checks it. The tween runs
    // unscaled because the game is paused and scaled time stands still.
    engine::Ref<SlotRewardView> self(this);
    _spinTween = engine::Tween::LocalRotate(wheel->transform(), {0.0f, 0.0f, end}, duration,
                                            engine::RotateMode::EulerAngles)
                     .SetEase(engine::Ease::OutCubic)
                     .SetUnscaled(true)
                     .OnComplete([self, finalAngle] {
                         SlotRewardView* wheelView = self.Get();
                         // A skip has already granted the prize and cleared the flag; without this
                         // test a late completion would grant a second one.
                         if (!wheelView || !wheelView->_isSpinning) return;
                         // The same direction without the full turns, so the wheel rests at a
                         // plain angle.
                         if (engine::RectTransform* turned = wheelView->wheelTransform.Get())
                             turned->transform().SetLocalEulerAngles({0.0f, 0.0f, finalAngle});
                         // The wheel has come to rest: what stands under the pointer now wins.
                         wheelView->UpdateSlotHighlights();
                         wheelView->GrantReward();
                     });
}

void SlotRewardView::UpdateSlotHighlights() {
    engine::Transform* anchor = anchorPoint.Get();
    if (!anchor) return;
    // The anchor's up axis is the pointer; each slot compares itself with it and reports the
    // outcome through IsActive.
    const engine::Vector3 pointer = anchor->up().Normalized();
    for (const auto& slot : _targetSlots)
        if (SlotTarget* target = slot.Get()) target->SetAnchorDirection(pointer);
}

void SlotRewardView::SkipSpin() {
    if (!_isSpinning || _skipPressed) return;
    _skipPressed = true;
    // The running turn has to stop first, or two tweens would drive the wheel at once.
    _spinTween.Kill();
    if (engine::RectTransform* wheel = wheelTransform.Get())
        engine::Tween::LocalRotate(wheel->transform(), {0.0f, 0.0f, _targetAngle},
                                   kSkipSnapDuration)
            .SetUnscaled(true);
    // Granted with the highlights of the last frame: what the player saw when tapping.
    GrantReward();
    _isSpinning = false;
}

// ---- Granting -----------------------------------------------------------------------------

void SlotRewardView::GrantReward() {
    // Cleared first, so OnUpdate stops refreshing the highlights and the winner cannot change
    // while the wheel snaps into place after a skip.
    _isSpinning = false;
    ShowPart(skipButton.Get(), false);
    if (SoundPlayer* player = _slotRotatePlayer.Get()) player->ForceStop();
    _slotRotatePlayer = nullptr;
    if (SoundManager* sound = _soundManager.Get(); sound && slotCompleteClip)
        sound->Play(slotCompleteClip);
    ShowPart(slotIndicator.Get(), true);

    // If several slots are active, the first in wheel order wins.
    SlotTarget* won = nullptr;
    for (const auto& slot : _targetSlots)
        if (SlotTarget* target = slot.Get(); target && target->IsActive()) {
            won = target;
            break;
        }
    // The pointer stopped between two slots: the chosen one wins.
    if (!won && _targetRewardIndex >= 0 &&
        _targetRewardIndex < static_cast<int>(_targetSlots.size()))
        if ((won = _targetSlots[static_cast<std::size_t>(_targetRewardIndex)].Get()))
            won->Highlight();
    if (!won) return;

    engine::RectTransform* indicator = slotIndicator.Get();
    if (indicator) indicator->transform().SetPosition(won->transform().position());
    SlotCardView* card = NextCard();
    // Copied by value because the slot may be destroyed by a re-spin, while the callbacks below
    // still need the details.
    const ::ItemDetails details = won->ItemDetails();
    engine::Ref<SlotRewardView> self(this);
    engine::Ref<SlotCardView> cardRef(card);
    // The merge happens on arrival. With no indicator or card to animate, the other branch waits
    // the same time and still calls OnIndicatorArrived, so the prize is not lost.
    if (indicator && card) {
        engine::Tween::Move(indicator->transform(), card->transform().position(),
                            kIndicatorFlightDuration)
            .SetUnscaled(true)
            .OnComplete([self, cardRef, details] {
                if (SlotRewardView* wheelView = self.Get())
                    wheelView->OnIndicatorArrived(cardRef, details);
            });
    } else {
        engine::Tween::InvokeLater(
            *this, kIndicatorFlightDuration,
            [cardRef, details](SlotRewardView& wheelView) {
                wheelView.OnIndicatorArrived(cardRef, details);
            },
            true);
    }

    // After the first spin the re-roll button is prepared; after the extra spin only the way out
    // is left.
    if (!_rewarded) {
        if (RvButton* rv = reRollRvButton.Get()) rv->Init();
    } else {
        ShowPart(tapAnywhereText.Get(), true);
        ShowPart(closeButton.Get(), true);
    }
}

SlotCardView* SlotRewardView::NextCard() {
    // Destroyed cards are removed first, so that front() and the index below refer to cards that
    // still exist.
    std::erase_if(slotTargetVisuals, [](const engine::Ref<SlotCardView>& card) { return !card; });
    if (slotTargetVisuals.empty()) {
        engine::Log::Warning("SlotRewardView on '" + name() + "' has no result card to fill.");
        return nullptr;
    }
    // With a single card, the second prize of an opening finds _selectedIndex at 1 and gets a copy
    // of the first card. The copy stays hidden until the indicator arrives.
    if (_selectedIndex >= static_cast<int>(slotTargetVisuals.size())) {
        SlotCardView* first = slotTargetVisuals.front().Get();
        engine::Transform& at = first->transform();
        engine::SceneObject* object =
            engine::SpawnCopy(first->sceneObject(), at.position(), at.rotation());
        SlotCardView* copy = object ? object->GetComponent<SlotCardView>() : nullptr;
        if (!copy) {
            engine::Log::Error("SlotRewardView on '" + name() + "' could not copy its card.");
            if (object) engine::Destroy(object);
            return nullptr;
        }
        object->SetActive(false);
        slotTargetVisuals.emplace_back(copy);
    }
    return slotTargetVisuals[static_cast<std::size_t>(_selectedIndex)].Get();
}

void SlotRewardView::OnIndicatorArrived(engine::Ref<SlotCardView> cardRef, ::ItemDetails won) {
    // Advanced on arrival rather than in NextCard, so choosing a card does not use it up.
    ++_selectedIndex;
    BagDraggableItem* item = won.bagDraggableItem.Get();
    // Read before MergeUp, while the item still stands at its old level; the card needs both the
    // old and the new record.
    const BagItemData* next = item ? item->GetMergeToItem() : nullptr;
    if (SlotCardView* card = cardRef.Get()) {
        card->sceneObject().SetActive(true);
        // Starts at zero size for the pop that the Scale tween plays further down.
        card->transform().SetLocalScale(engine::Vector3::zero());
        card->Show(won.bagItemData, next);
    }
    // Checked again because the item may have left the board during the indicator's flight.
    if (item && next && !item->sceneObject().IsPendingDestroy()) {
        item->MergeUp();
        // Fired after the merge, so listeners find the inventory already changed.
        if (_signalBus) _signalBus->Fire(CombatSignals::InventoryUpdated{});
    } else {
        engine::Log::Warning("SlotRewardView on '" + name() +
                             "': the won weapon left the board before its merge.");
    }
    // Looked up again, as the merge and the signal's listeners ran in between and may have removed
    // the card.
    if (SlotCardView* card = cardRef.Get()) {
        engine::Ref<SlotRewardView> self(this);
        engine::Tween::Scale(card->transform(), 1.0f, kCardPopDuration)
            .SetUnscaled(true)
            .OnComplete([self] {
                if (SlotRewardView* wheelView = self.Get()) wheelView->ShowCloseOption();
            });
    } else {
        ShowCloseOption();
    }
    ShowPart(slotIndicator.Get(), false);
}

void SlotRewardView::ShowCloseOption() {
    // Undoes the disabling in Open, so the re-roll cannot be used before the first prize has been
    // handed over.
    if (RvButton* rv = reRollRvButton.Get()) rv->SetEnabled(true);
    ShowPart(skipButton.Get(), false);
}

// ---- Re-spin and closing ------------------------------------------------------------------

void SlotRewardView::GiveReward(const std::string& placement) {
    (void)placement;
    // One extra spin per opening: a second reward, or one arriving during a spin or after closing,
    // is ignored.
    if (!_isOpen || _rewarded || _isSpinning) return;
    _rewarded = true;
    if (RvButton* rv = reRollRvButton.Get()) ShowPart(rv->CancelButton(), false);
    // Candidates are gathered afresh, so the weapon just merged takes part with its new record, or
    // drops out if it can go no higher.
    PrepareAndSpin();
}

void SlotRewardView::Close() {
    // Both the close button and a cancelled re-roll end up here. Closing waits for the spin, whose
    // prize would otherwise be granted on a closed screen.
    if (!_isOpen || _isSpinning) return;
    // Cleared before the signal goes out, so a second call made from a listener returns at once.
    _isOpen = false;
    if (_signalBus) _signalBus->Fire(CombatSignals::InventoryUpdated{});
    if (TimeManager* time = _timeManager.Get()) {
        time->PlayGame();
    } else {
        engine::Time::SetTimeScale(1.0f);
    }
    if (UIView* screen = view.Get()) screen->Hide();
}

void SlotRewardView::ShowPart(engine::Component* part, bool shown) {
    // Accepts null so callers can pass optional parts unchecked. The whole object is switched, not
    // just the component.
    if (part) part->sceneObject().SetActive(shown);
}
