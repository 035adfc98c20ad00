#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "flow/IItemCooldownCard.hpp"

class BagItemCardView;

// Lets the battle's cooldown strip show the item card: fills the card with no collection behind
// it and hands over the card's filler as the gauge.
class BagItemCooldownCard : public engine::Component, public IItemCooldownCard {
public:
    // The card it speaks for; a sibling card when left unset.
    engine::Ref<BagItemCardView> card;

    void SetCooldownItem(const BagItemData* item) override;
    engine::Image* CooldownFiller() const override;

private:
    BagItemCardView* Card() const;
};
