/*
 * Paints one level marker: completion outranks being active, and a level with neither flag gets
 * the locked sprite.
 */
#include "meta/map/WorldLevelHolderView.hpp"

#include <string>

void WorldLevelHolderView::SetView(int level, bool isComplete, bool isActive) {
    if (engine::Image* image = panel.Get())
        image->sprite = isComplete ? completedSprite : isActive ? activeSprite : lockedSprite;
    if (engine::TextLabel* text = levelText.Get()) text->text = std::to_string(level);
}
