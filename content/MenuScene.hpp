#pragma once

namespace engine {
class Scene;
}  // namespace engine
class GameContent;
struct SceneInstallers;

// The menu scene "MenuOnly": the wallet, converter, rewards, item collection, slots and the
// player's stats with their savers, the menu manager, and three pages under a tab bar: the
// collection, play (the home screen with its play button) and the talents.
void BuildMenuScene(engine::Scene& scene, GameContent& content, SceneInstallers& installers);
