#pragma once

namespace engine {
class Scene;
}  // namespace engine
class GameContent;
struct SceneInstallers;

// The menu scene "MenuOnly": the wallet, converter, rewards and item collection with their
// savers, the menu manager, and the home screen with its play button.
void BuildMenuScene(engine::Scene& scene, GameContent& content, SceneInstallers& installers);
