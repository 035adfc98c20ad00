#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Image;
class SceneObject;
class Sprite;
class TextLabel;
}  // namespace engine

// One row of the player-versus-player leaderboard.
class PvPLeaderboardItem : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::TextLabel> titleText;
    engine::Ref<engine::TextLabel> rankText;
    engine::Ref<engine::TextLabel> scoreText;
    engine::Ref<engine::SceneObject> highlightedBackground;
    engine::Ref<engine::SceneObject> normalBackground;

    // Keeps what it is not given: no icon, an empty title, a negative rank or score.
    void SetItem(const engine::Sprite* iconSprite, const std::string& title, int rank, int score,
                 bool highlighted);

    int Rank() const { return _rank; }
    int Score() const { return _score; }
    bool IsHighlighted() const { return _isHighlighted; }

private:
    int _rank = 0;
    int _score = 0;
    bool _isHighlighted = false;
};
