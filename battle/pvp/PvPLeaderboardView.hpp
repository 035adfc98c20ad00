#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"

class PvPLeaderboardItem;

namespace engine {
class Transform;
}

// The player-versus-player leaderboard screen: an item template, where the rows go, the
// player's row and the opponents' rows. Showing it does nothing yet.
class PvPLeaderboardView : public engine::Component {
public:
    const engine::ObjectTemplate* itemTemplate = nullptr;
    engine::Ref<engine::Transform> itemHolder;
    engine::Ref<PvPLeaderboardItem> playerItem;
    std::vector<engine::Ref<PvPLeaderboardItem>> opponentItems;

    void ShowLeaderboardView(bool animate) { (void)animate; }
};
