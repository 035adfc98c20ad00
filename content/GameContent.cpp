/*
 * Runs the builders over one new content object and then serves lookups on it, making sprites and
 * clips by name on first request and matching levels by address.
 */
#include "content/GameContent.hpp"

#include <algorithm>

#include "engine/audio/AudioClip.hpp"
#include "engine/render/Sprite.hpp"

std::unique_ptr<GameContent> GameContent::Make() {
    auto content = std::make_unique<GameContent>();
    BuildResourcesAndStats(*content);
    BuildUnits(*content);
    BuildItems(*content);
    BuildArena(*content);
    BuildSkills(*content);
    BuildWorld(*content);
    return content;
}

const engine::Sprite* GameContent::Sprite(std::string_view name) {
    if (engine::Sprite* found = assets.Find<engine::Sprite>(name)) return found;
    // An unknown name is added rather than refused, so a misspelt one gives a new sprite, not
    // null.
    return &assets.Add<engine::Sprite>(std::string(name));
}

const engine::AudioClip* GameContent::Clip(std::string_view name) {
    if (engine::AudioClip* found = assets.Find<engine::AudioClip>(name)) return found;
    return &assets.Add<engine::AudioClip>(std::string(name));
}

const LevelLayout* GameContent::LayoutFor(const LevelSetting* level) const {
    for (const auto& [owner, layout] : levelLayouts)
        if (owner == level && layout) return layout;
    // Reached for a level with no entry or a null layout.
    return gridLayout;
}

bool GameContent::IsArenaLevel(const LevelSetting* level) const {
    // Null, which InstallGame passes when no loader is found, counts as a lane level.
    return level && std::find(arenaLevels.begin(), arenaLevels.end(), level) != arenaLevels.end();
}
