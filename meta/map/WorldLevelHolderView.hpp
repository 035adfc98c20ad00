/*
 * Declares a marker whose picture and number are set together in one call.
 */
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"

// One level marker of a world's path.
class WorldLevelHolderView : public engine::Component {
public:
    engine::Ref<engine::Image> panel;
    engine::Ref<engine::TextLabel> levelText;
    const engine::Sprite* completedSprite = nullptr;
    const engine::Sprite* lockedSprite = nullptr;
    const engine::Sprite* activeSprite = nullptr;

    // With both flags set, isComplete wins. An empty panel or levelText is skipped, and the other
    // is still updated.
    void SetView(int level, bool isComplete, bool isActive);
};
