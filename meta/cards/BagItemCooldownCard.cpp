/*
 * Passes cooldown items to a card view that is looked up anew on each call; the null manager keeps
 * the card from checking its badge or counting shards.
 */
#include "meta/cards/BagItemCooldownCard.hpp"

#include "engine/core/SceneObject.hpp"
#include "meta/cards/BagItemCardView.hpp"

BagItemCardView* BagItemCooldownCard::Card() const {
    if (BagItemCardView* set = card.Get()) return set;
    return GetComponent<BagItemCardView>();
}

void BagItemCooldownCard::SetCooldownItem(const BagItemData* item) {
    if (BagItemCardView* view = Card()) view->SetItemData(item, nullptr);
}

engine::Image* BagItemCooldownCard::CooldownFiller() const {
    const BagItemCardView* view = Card();
    return view ? view->Filler() : nullptr;
}
