#pragma once

namespace engine {
class Image;
}

class BagItemData;

// The item card the battle's cooldown strip shows; the menus' card widget offers it. The strip
// fills the card with an item and gauges the cooldown through the card's filler image.
class IItemCooldownCard {
public:
    virtual ~IItemCooldownCard() = default;

    // Shows the item, with no collection service behind the card.
    virtual void SetCooldownItem(const BagItemData* item) = 0;
    // The image whose fill shows the cooldown; null when the card has none.
    virtual engine::Image* CooldownFiller() const = 0;
};
