#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/render/Sprite.hpp"

// One tier of the player-versus-player leaderboard.
struct LeaderboardTierData {
    const engine::Sprite* TierIcon = nullptr;
    int TierPlayerCount = 0;
    std::string TierTitle;
};

// The player-versus-player leaderboard's tiers and the player's standing, which nothing sets
// yet.
class PvPLeaderboardManager : public engine::Component {
public:
    std::vector<LeaderboardTierData> LeaderboardTiers;

    int PlayerTier() const { return _playerTier; }
    int PlayerRank() const { return _playerRank; }
    int PlayerScore() const { return _playerScore; }
    const std::string& PlayerTitle() const { return _playerTitle; }

private:
    int _playerTier = 0;
    int _playerRank = 0;
    int _playerScore = 0;
    std::string _playerTitle;
};
