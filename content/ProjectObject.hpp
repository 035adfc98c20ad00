#pragma once

namespace engine {
class ProjectContext;
}  // namespace engine
class GameContent;
struct SceneInstallers;

// Puts on the project-wide context's object what lives across scene loads: the game loader with
// the world, the time and ads services, the transition and loading screens, the global dialogs,
// the tooltips and the user-interface camera, and lists the project-wide installers.
void BuildProjectObject(engine::ProjectContext& project, GameContent& content,
                        SceneInstallers& installers);
