/*
 * Keeps the pool that deals are drawn from and the record of picks. RefineAvailableCards rebuilds
 * _availableCards from skillCards, and GetCards shuffles a copy of that result without refining
 * it, so a caller must refine first when the deck or the picks have changed. A pick comes in
 * through OnCardSelected, which records it, refines and then tells the pool's own listeners.
 */
#include "flow/SkillSelection.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tween.hpp"
#include "flow/SkillCard.hpp"
#include "flow/SkillData.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/ItemDatabase.hpp"

namespace {

bool Contains(const SkillSelection::CardList& list, const SkillCard* card) {
    return std::any_of(list.begin(), list.end(),
                       [card](const engine::Ref<SkillCard>& entry) { return entry.Get() == card; });
}

}  // namespace

void SkillSelection::OnEnable() {
    engine::Component::OnEnable();
    // The list is read once per enable: a card added to skillCards later is not listened to until
    // the next enable.
    for (const auto& entry : skillCards)
        if (SkillCard* card = entry.Get())
            _subscriptions += card->OnSelected.Connect(this, &SkillSelection::OnCardSelected);
}

void SkillSelection::OnStart() {
    engine::Component::OnStart();
    RefineAvailableCards();
}

void SkillSelection::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

bool SkillSelection::WeaponInDeck(const SkillCard& card) const {
    // A common card has no weapon and fails here, which keeps it out of the second pass of
    // RefineAvailableCards.
    if (!itemDatabase || !card.skillData || !card.skillData->bagItemTypeData) return false;
    const BagItemTypeData* weapon = card.skillData->bagItemTypeData;
    return std::any_of(
        itemDatabase->activeItems.begin(), itemDatabase->activeItems.end(),
        [weapon](const BagItemData* item) { return item && item->itemType == weapon; });
}

void SkillSelection::RefineAvailableCards() {
    _availableCards.clear();
    for (const auto& entry : GetNoElementSKillCards()) {
        SkillCard* card = entry.Get();
        // The Contains check keeps a card listed twice in skillCards from entering twice, which
        // GetCards relies on to deal distinct cards.
        if (card && card->IsAvailable() && !Contains(_availableCards, card))
            _availableCards.push_back(entry);
    }
    for (const auto& entry : skillCards) {
        SkillCard* card = entry.Get();
        if (card && WeaponInDeck(*card) && card->IsAvailable() && !Contains(_availableCards, card))
            _availableCards.push_back(entry);
    }
}

SkillSelection::CardList SkillSelection::GetCards(int count) const {
    return GetCards(_availableCards, count);
}

SkillSelection::CardList SkillSelection::GetCards(const CardList& cards, int count) const {
    CardList shuffled = cards;
    // Fisher-Yates from the end.
    int n = static_cast<int>(shuffled.size());
    while (n > 1) {
        // Drawn before n drops, so the last open slot can keep its own card. With three cards, k
        // comes from 0 to 2 and swaps with slot 2, then from 0 to 1 and swaps with slot 1.
        const int k = engine::Random::Range(0, n);
        --n;
        std::swap(shuffled[static_cast<std::size_t>(k)], shuffled[static_cast<std::size_t>(n)]);
    }
    // A negative count is raised to 0 before the cast; as an unsigned number, -1 would be huge and
    // deal the whole pool. A count of 3 with two open cards gives two.
    const std::size_t take =
        std::min(static_cast<std::size_t>(std::max(count, 0)), shuffled.size());
    shuffled.resize(take);
    return shuffled;
}

bool SkillSelection::HasSelected(const SkillData* skill) const {
    return std::any_of(_selectedCards.begin(), _selectedCards.end(),
                       [skill](const engine::Ref<SkillCard>& entry) {
                           const SkillCard* card = entry.Get();
                           return card && card->skillData == skill;
                       });
}

SkillSelection::CardList SkillSelection::GetNoElementSKillCards() const {
    CardList common;
    for (const auto& entry : skillCards) {
        const SkillCard* card = entry.Get();
        if (card && card->skillData && !card->skillData->bagItemTypeData) common.push_back(entry);
    }
    return common;
}

void SkillSelection::ReturnCard(SkillCard* card) {
    if (!card) return;
    engine::Transform* root = allCardsRoot.Get();
    if (!root) {
        engine::Log::Warning("SkillSelection on '" + name() + "' has no root for its cards.");
    } else {
        card->transform().SetParent(root);
        card->transform().SetPosition(root->position());
    }
    // The card is hidden even without a root; it then just keeps its old parent and position.
    card->sceneObject().SetActive(false);
}

void SkillSelection::InjectCardsFromChildren() {
    engine::Transform* root = allCardsRoot.Get();
    if (!root) {
        engine::Log::Warning("SkillSelection on '" + name() + "' has no root for its cards.");
        return;
    }
    std::vector<SkillCard*> found;
    root->sceneObject().GetComponentsInChildren(found, true);
    // Cleared only after the root was found, so a missing root leaves the existing list untouched.
    skillCards.clear();
    for (SkillCard* card : found) skillCards.emplace_back(card);
}

void SkillSelection::OnCardSelected(Card* card) {
    auto* skillCard = dynamic_cast<SkillCard*>(card);
    // Recorded before refining and raising, so that availability checks and listeners already see
    // this pick in SelectedCards. A card of another type is not recorded, yet the pool is still
    // refined and the event carries null.
    if (skillCard) _selectedCards.emplace_back(skillCard);
    RefineAvailableCards();
    engine::Tween::InvokeLater(*this, kSecondRefineDelay, &SkillSelection::RefineAvailableCards,
                               true);
    OnSkillCardSelected.Raise(skillCard);
}
