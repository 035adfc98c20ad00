#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

class BagItemData;
class ItemAttackerDataHolder;

// Shows the catapult's ball of the item's level.
class CatapultBallDecider : public engine::Component {
public:
    // Editor-set.
    engine::Ref<engine::SpriteRenderer> levelBasedCatapultBall;
    // One per item level, 1 to 4.
    std::vector<const engine::Sprite*> levelBasedCatapultBalls;
    engine::Ref<ItemAttackerDataHolder> itemAttackerDataHolder;

    void OnStart() override;

private:
    const BagItemData* _bagItemData = nullptr;
};
