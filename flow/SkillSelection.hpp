#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/core/Transform.hpp"

class Card;
class ItemDatabase;
class SkillCard;
class SkillData;

// The battle's skill card pool: every card, the ones that can be dealt now, and the picks so
// far in pick order (a stacked card once per pick).
class SkillSelection : public engine::Component {
public:
    using CardList = std::vector<engine::Ref<SkillCard>>;

    // Seconds of unscaled time before the pool is refined again after a pick, so effects that
    // ran after the pick's record are seen.
    static constexpr float kSecondRefineDelay = 0.5f;

    // Its deck decides which weapon cards can be dealt.
    const ItemDatabase* itemDatabase = nullptr;
    // Every card, in pool order; an index into it names a card in the battle snapshot.
    CardList skillCards;
    // Where cards rest while not shown.
    engine::Ref<engine::Transform> allCardsRoot;

    // Raised once a pick has been recorded.
    engine::Event<SkillCard*> OnSkillCardSelected;

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    const CardList& SelectedCards() const { return _selectedCards; }
    const CardList& SkillCards() const { return skillCards; }
    const CardList& AvailableCards() const { return _availableCards; }

    // The open common cards in pool order, then the open cards of the deck's weapons.
    void RefineAvailableCards();
    // Up to `count` distinct cards from the open ones, shuffled.
    CardList GetCards(int count) const;
    CardList GetCards(const CardList& cards, int count) const;
    bool HasSelected(const SkillData* skill) const;
    // The cards of skills without a weapon, in pool order.
    CardList GetNoElementSKillCards() const;
    // Back under the pool's root, at its position, inactive.
    void ReturnCard(SkillCard* card);
    // Editor tool: every card under the root, inactive ones included, in hierarchy order.
    void InjectCardsFromChildren();
    void OnCardSelected(Card* card);

private:
    bool WeaponInDeck(const SkillCard& card) const;

    CardList _availableCards;
    CardList _selectedCards;
    // The cards whose picks this pool listens to while enabled.
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
