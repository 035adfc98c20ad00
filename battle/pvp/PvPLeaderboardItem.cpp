/*
 * Fills one leaderboard row, updating just the parts it is given and switching between its two
 * backgrounds.
 */
#include "battle/pvp/PvPLeaderboardItem.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"

void PvPLeaderboardItem::SetItem(const engine::Sprite* iconSprite, const std::string& title,
                                 int rank, int score, bool highlighted) {
    if (iconSprite) {
        if (engine::Image* image = icon.Get()) image->sprite = iconSprite;
    }
    if (!title.empty()) {
        if (engine::TextLabel* text = titleText.Get()) text->text = title;
    }
    // Zero is a real value and is shown; -1 leaves the old rank in place. The number is stored
    // even if the label is absent, so Rank() does not depend on the display.
    if (rank >= 0) {
        _rank = rank;
        if (engine::TextLabel* text = rankText.Get()) text->text = std::to_string(rank);
    }
    if (score >= 0) {
        _score = score;
        if (engine::TextLabel* text = scoreText.Get()) text->text = std::to_string(score);
    }
    // Unlike the other values, the highlight has no "keep" setting: each call applies it, and the
    // two backgrounds get opposite states.
    _isHighlighted = highlighted;
    if (engine::SceneObject* background = highlightedBackground.Get())
        background->SetActive(highlighted);
    if (engine::SceneObject* background = normalBackground.Get())
        background->SetActive(!highlighted);
}
