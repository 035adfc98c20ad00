/*
 * Picks the ball sprite once, at start, from the item level found through the data holder; a later
 * level change isn't followed here.
 */
#include "combat/presentation/CatapultBallDecider.hpp"

#include <cstddef>

#include "combat/ItemAttackerDataHolder.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "framework/records/BagItemData.hpp"

namespace {
constexpr int kBallLevels = 4;
}

// A level past the list (or past the four balls) keeps the sprite the scene gave.
void CatapultBallDecider::OnStart() {
    Component::OnStart();
    const ItemAttackerDataHolder* holder = itemAttackerDataHolder.Get();
    _bagItemData = holder ? holder->BagItemData() : nullptr;
    engine::SpriteRenderer* ball = levelBasedCatapultBall.Get();
    if (levelBasedCatapultBalls.empty() || !_bagItemData || !ball) return;
    const int level = _bagItemData->itemLevel;
    // Levels count from 1 and the list from 0, so level 3 takes entry 2. Checking for less than 1
    // first keeps the cast to an unsigned type from wrapping.
    if (level < 1 || level > kBallLevels ||
        static_cast<std::size_t>(level) > levelBasedCatapultBalls.size())
        return;
    if (const engine::Sprite* sprite = levelBasedCatapultBalls[static_cast<std::size_t>(level) - 1])
        ball->sprite = sprite;
}
