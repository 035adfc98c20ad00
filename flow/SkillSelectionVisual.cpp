#include "flow/SkillSelectionVisual.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/tween/Tween.hpp"
#include "flow/SkillCard.hpp"
#include "flow/SkillCardRefinerByItem.hpp"
#include "flow/SkillCardVisual.hpp"
#include "flow/SkillSelection.hpp"
#include "flow/SkillSelectionLayout.hpp"
#include "framework/scenes/TimeManager.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "framework/signals/SkillSignals.hpp"

void SkillSelectionVisual::Inject(engine::Resolver& resolver) {
    _skillSelection = engine::Ref<SkillSelection>(resolver.Resolve<SkillSelection>());
    _timeManager = engine::Ref<TimeManager>(resolver.Resolve<TimeManager>());
    _signal = &resolver.signalBus();
}

void SkillSelectionVisual::OnEnable() {
    engine::Component::OnEnable();
    using S = CombatSignals;
    using V = SkillSelectionVisual;
    if (_signal && _signal->IsDeclared<S::SkillPointReached>())
        _subscriptions += _signal->Connect<S::SkillPointReached>(this, &V::OnSkillPointReached);
    if (_signal && _signal->IsDeclared<S::LevelCompleted>())
        _subscriptions += _signal->Connect<S::LevelCompleted>(this, &V::OnLevelDecided);
    if (_signal && _signal->IsDeclared<S::LevelFailed>())
        _subscriptions += _signal->Connect<S::LevelFailed>(this, &V::OnLevelDecided);
}

void SkillSelectionVisual::OnUpdate() {
    engine::Component::OnUpdate();
    if (!_isOpen && _pendingDeals > 0) OpenPendingDeal();
}

void SkillSelectionVisual::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void SkillSelectionVisual::OnLevelDecided() {
    // A blow landing on unscaled time, or the kill that reaches a point and ends the last wave,
    // can decide the level while the cards are up. The end screen runs on scaled time and
    // covers the cards, so the two would wait on each other at time scale 0. No card matters
    // any more: the screen closes, its cards go back untapped and nothing else is dealt.
    _levelDecided = true;
    _pendingDeals = 0;
    if (!_isOpen) return;
    ++_dealSerial;
    Hide();
    HideCards();
}

void SkillSelectionVisual::OnSkillPointReached() {
    if (_levelDecided) return;
    if (_isOpen) {
        ++_pendingDeals;
        return;
    }
    OpenForSkillPoint();
}

void SkillSelectionVisual::OpenForSkillPoint() {
    SkillSelection* selection = _skillSelection.Get();
    if (!selection) return;
    selection->RefineAvailableCards();
    if (selection->AvailableCards().empty()) {
        // Nothing to choose from: stopping time would leave the game waiting for a pick that
        // cannot come.
        engine::Log::Info("No skill card can be dealt; the skill point passes.");
        _pendingDeals = 0;
        return;
    }
    if (TimeManager* time = _timeManager.Get()) time->PauseGame();
    ShowCards(nullptr);
}

void SkillSelectionVisual::ShowCards(SkillCardRefinerByItem* refinerByItem) {
    SkillSelection* selection = _skillSelection.Get();
    if (_signal) _signal->Fire(SkillSignals::SkillSelectionStarted{});
    if (!selection) {
        engine::Log::Error("SkillSelectionVisual on '" + name() +
                           "' has no card pool to deal from.");
        return;
    }
    std::vector<engine::Ref<SkillCard>> dealt;
    if (refinerByItem) {
        const auto& refined = refinerByItem->RefineAvailableCards(selection->SkillCards());
        if (engine::ParticleSystem* particles = confetti.Get()) particles->Play();
        if (!_activeSkillCards.empty()) HideCards();
        dealt = selection->GetCards(refined, kCardsPerDeal);
    } else {
        selection->RefineAvailableCards();
        if (engine::ParticleSystem* particles = confetti.Get()) particles->Play();
        if (!_activeSkillCards.empty()) HideCards();
        dealt = selection->GetCards(kCardsPerDeal);
    }
    _activeSkillCards = std::move(dealt);
    ++_dealSerial;
    if (!_isOpen) _resumeOnClose = true;
    _isOpen = true;

    if (SkillSelectionLayout* layout = skillSelectionLayout.Get()) {
        engine::Ref<SkillSelectionVisual> self(this);
        const std::uint64_t serial = _dealSerial;
        layout->ShowCardsUI(_activeSkillCards, [self, serial] {
            if (SkillSelectionVisual* visual = self.Get(); visual && visual->_dealSerial == serial)
                visual->OnCardsLanded();
        });
    } else {
        engine::Log::Warning("SkillSelectionVisual on '" + name() + "' has no layout.");
    }
    for (const auto& entry : _activeSkillCards)
        if (SkillCard* card = entry.Get())
            _cardSubscriptions += card->OnSelected.Connect(this, &SkillSelectionVisual::OnSelected);

    if (autoPick) {
        // The screen closes as if it had chosen the second card; no card is picked.
        const std::uint64_t serial = _dealSerial;
        engine::Tween::InvokeLater(
            *this, kAutoPickDelay,
            [serial](SkillSelectionVisual& visual) {
                if (visual._dealSerial == serial) visual.ScheduleClose();
            },
            true);
    }
}

void SkillSelectionVisual::OnCardsLanded() {
    if (engine::Transform* title = cardsTitle.Get()) {
        title->SetLocalScale(engine::Vector3::zero());
        engine::Tween::Scale(*title, 1.0f, kTitlePopDuration)
            .SetEase(engine::Ease::OutBounce)
            .SetUnscaled(true);
    }
    OnShowed.Raise();
}

void SkillSelectionVisual::HideCards() {
    UnblockTaps();
    SkillSelection* selection = _skillSelection.Get();
    _cardSubscriptions.Clear();
    for (const auto& entry : _activeSkillCards) {
        SkillCard* card = entry.Get();
        if (card && selection) selection->ReturnCard(card);
    }
    _activeSkillCards.clear();
}

void SkillSelectionVisual::OnSelected(Card* card) {
    auto* skillCard = dynamic_cast<SkillCard*>(card);
    if (skillCard) skillCard->transform().SetAsLastSibling();
    ScheduleClose();
    // The pool's listeners ran first; when one of them resumed play, closing must not resume it
    // again over a pause made meanwhile.
    if (engine::Time::timeScale() > 0.0f) _resumeOnClose = false;
}

void SkillSelectionVisual::ScheduleClose() {
    const std::uint64_t serial = _dealSerial;
    engine::Tween::InvokeLater(
        *this, kCloseDelay,
        [serial](SkillSelectionVisual& visual) {
            if (visual._dealSerial == serial) visual.Hide();
        },
        true);
    BlockTaps();
}

void SkillSelectionVisual::Hide() {
    if (_signal) _signal->Fire(SkillSignals::SkillSelectionCompleted{});
    if (engine::ParticleSystem* particles = confetti.Get()) {
        particles->Stop(true, engine::ParticleStop::ClearParticles);
        particles->Clear(true);
    }
    if (SkillSelectionLayout* layout = skillSelectionLayout.Get()) layout->HideCardsUI();
    if (_resumeOnClose)
        if (TimeManager* time = _timeManager.Get()) time->PlayGame();
    _resumeOnClose = false;
    if (!_isOpen) return;
    _isOpen = false;
    OpenPendingDeal();
}

void SkillSelectionVisual::OpenPendingDeal() {
    if (_pendingDeals <= 0) return;
    // Stopped by another screen (the pause menu): the deal waits until play runs again, so that
    // its pick never resumes the game behind that screen.
    if (engine::Time::timeScale() == 0.0f) return;
    --_pendingDeals;
    OpenForSkillPoint();
}

void SkillSelectionVisual::SelectAll() {
    // A copy: the picks may change what is dealt.
    const std::vector<engine::Ref<SkillCard>> cards = _activeSkillCards;
    for (const auto& entry : cards) {
        SkillCard* card = entry.Get();
        if (!card) continue;
        engine::Tween::Scale(card->transform(), kTakeAllScale, kTakeAllScaleDuration)
            .SetUnscaled(true);
        static_cast<Card*>(card)->Select();
    }
}

void SkillSelectionVisual::BlockTaps() {
    for (const auto& entry : _activeSkillCards) {
        SkillCard* card = entry.Get();
        ::SkillCardVisual* face = card ? card->SkillCardVisual() : nullptr;
        engine::Button* button = face ? face->selectButton.Get() : nullptr;
        if (!button || !button->interactable) continue;
        button->interactable = false;
        _blockedButtons.emplace_back(button);
    }
}

void SkillSelectionVisual::UnblockTaps() {
    for (const auto& entry : _blockedButtons)
        if (engine::Button* button = entry.Get()) button->interactable = true;
    _blockedButtons.clear();
}
