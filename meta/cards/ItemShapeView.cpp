/*
 * Shows an item's footprint by first switching every preview image off and then switching on those
 * that match the shape's set cells.
 */
#include "meta/cards/ItemShapeView.hpp"

#include <cstddef>

#include "board/ShapeData.hpp"
#include "engine/core/Log.hpp"

void ItemShapeView::OnCreate() {
    Component::OnCreate();
    HideAll();
}

void ItemShapeView::HideAll() {
    for (const engine::Ref<engine::Image>& image : shapeImages)
        if (image) image->SetEnabled(false);
}

void ItemShapeView::Show(const ShapeData* shapeData) {
    HideAll();
    if (!shapeData) return;
    bool clipped = false;
    for (std::size_t r = 0; r < shapeData->board.size(); ++r) {
        const std::vector<bool>& row = shapeData->board[r].column;
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (!row[c]) continue;
            // Both bounds are tested before the index is formed: row 0, column 3 would otherwise
            // give 3, the first image of row 1. Unset cells outside the grid were skipped above
            // and cause no warning.
            if (r >= kSide || c >= kSide) {
                clipped = true;
                continue;
            }
            const std::size_t index = r * kSide + c;
            if (index < shapeImages.size() && shapeImages[index])
                shapeImages[index]->SetEnabled(true);
        }
    }
    if (clipped)
        engine::Log::Warning("ItemShapeView on '" + name() + "': shape " + shapeData->name +
                             " is larger than 3 x 3; its outer cells are not shown.");
}
