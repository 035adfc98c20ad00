/*
 * Fills a result card with both sides of a merge, skipping any label or image that is not set.
 */
#include "board/SlotCardView.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"

void SlotCardView::Show(const BagItemData* from, const BagItemData* to) {
    // Both records are read below, so with either one missing the card keeps its previous content.
    if (!from || !to) {
        engine::Log::Warning("SlotCardView on '" + name() + "' has no merge to show.");
        return;
    }
    // The title prefers the item type's name, falling back to the item's own; a merge from level 2
    // to 3 then reads "Lv.2" and "Lv.3".
    if (engine::TextLabel* title = titleText.Get())
        title->text = from->itemType ? from->itemType->name : from->name;
    if (engine::TextLabel* label = fromLevelText.Get())
        label->text = "Lv." + std::to_string(from->itemLevel);
    if (engine::Image* image = fromSprite.Get()) image->sprite = from->shopSprite();
    if (engine::TextLabel* label = toLevelText.Get())
        label->text = "Lv." + std::to_string(to->itemLevel);
    if (engine::Image* image = toSprite.Get()) image->sprite = to->shopSprite();
}
