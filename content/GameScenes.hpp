#pragma once

namespace engine {
class Application;
class ProjectContext;
}  // namespace engine
class GameContent;

// The game's scene names, registered in this build order (their build indices 0, 1, 2, 3).
namespace scene_names {
inline constexpr const char* Loading = "Loading";
inline constexpr const char* Menu = "MenuOnly";
inline constexpr const char* Battle = "Game";
// The template kit's sample course, loaded only when asked for.
inline constexpr const char* KitSample = "KitSample";
}  // namespace scene_names

// Builds the project-wide context's object in the persistent scene and registers the loading,
// menu, battle and kit sample scenes. `content` must outlive the application. The host then loads
// build index 0 and steps frames.
engine::ProjectContext& InstallGame(engine::Application& app, GameContent& content);
