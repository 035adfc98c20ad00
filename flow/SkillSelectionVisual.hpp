#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Button.hpp"

namespace engine {
class SignalBus;
}

class Card;
class SkillCard;
class SkillCardRefinerByItem;
class SkillSelection;
class SkillSelectionLayout;
class TimeManager;

// The skill choice screen: three cards dealt from the pool drop in, the player taps one, and
// the screen closes half a second later with the game's time scale restored.
//
// It is opened for every skill point the level reaches, with time stopped; points reached while
// it is open wait their turn and are dealt one by one as it closes (later, when something else
// has stopped the game meanwhile). Play resumes once per deal: on the pick when the pick's
// listeners resume it (the level run controller does), otherwise when the screen closes. Once
// the level is won or lost the screen closes and deals no more.
class SkillSelectionVisual : public engine::Component {
public:
    static constexpr int kCardsPerDeal = 3;
    static constexpr float kCloseDelay = 0.5f;
    static constexpr float kAutoPickDelay = 0.5f;
    static constexpr float kTitlePopDuration = 0.25f;
    static constexpr float kTakeAllScale = 1.1f;
    static constexpr float kTakeAllScaleDuration = 0.25f;

    engine::Ref<SkillSelectionLayout> skillSelectionLayout;
    // Popped in once the cards have landed.
    engine::Ref<engine::Transform> cardsTitle;
    engine::Ref<engine::ParticleSystem> confetti;
    // Closes the screen on its own half a second after a deal.
    bool autoPick = false;

    // Raised once the dealt cards have landed.
    engine::Event<> OnShowed;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    // Deals up to three cards (from the refiner's narrowing of the whole pool when one is
    // given) and shows them.
    void ShowCards(SkillCardRefinerByItem* refinerByItem = nullptr);
    // Takes the dealt cards back to the pool.
    void HideCards();
    void OnSelected(Card* card);
    // Closes the screen and restores the game's time scale.
    void Hide();
    // Picks every dealt card, each under the pool's availability test.
    void SelectAll();

    const std::vector<engine::Ref<SkillCard>>& ActiveSkillCards() const {
        return _activeSkillCards;
    }
    bool IsOpen() const { return _isOpen; }
    // Skill points reached while the screen was open, still to be dealt.
    int PendingDeals() const { return _pendingDeals; }

private:
    void OnSkillPointReached();
    // The level is won or lost: the screen closes at once and deals nothing more.
    void OnLevelDecided();
    // One deal for a skill point: time stops and the cards are dealt.
    void OpenForSkillPoint();
    // The next waiting deal, unless the game is stopped by something else.
    void OpenPendingDeal();
    void ScheduleClose();
    void OnCardsLanded();
    // While a close is pending, taps on the dealt cards do nothing.
    void BlockTaps();
    void UnblockTaps();

    engine::Ref<SkillSelection> _skillSelection;
    engine::Ref<TimeManager> _timeManager;
    engine::SignalBus* _signal = nullptr;
    std::vector<engine::Ref<SkillCard>> _activeSkillCards;
    std::vector<engine::Ref<engine::Button>> _blockedButtons;
    // Counts deals, so a close scheduled for one deal never closes the next.
    std::uint64_t _dealSerial = 0;
    bool _isOpen = false;
    // No pick has resumed play since the screen opened: closing it does.
    bool _resumeOnClose = false;
    int _pendingDeals = 0;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
    // The dealt cards' picks, ended when they are hidden.
    engine::ScopedConnections _cardSubscriptions;
    bool _levelDecided = false;
};
