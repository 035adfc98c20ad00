#pragma once

#include "engine/math/Vector3.hpp"

namespace engine {
class Scene;
}  // namespace engine
class GameContent;
class LevelLayout;
struct SceneInstallers;

// Where the battle scene puts its world: the lanes run up the screen above the home base, the
// board sits below it with the offers' dock under the grid; one orthographic main camera frames
// it all.
namespace battle_layout {
inline constexpr int kLaneCount = 3;
// Two board columns under each lane: units enter the lane nearest their item.
inline constexpr float kLaneSpacing = 2.0f;
// A lane's spawn zones are this wide, and so is the band across the lane that holds its units.
inline constexpr float kLaneWidth = 0.6f * kLaneSpacing;
// The grid lays its cells from its left edge, so half a cell right puts the six columns at
// -2.5 .. 2.5, two under each lane.
inline const engine::Vector3 kGridCentre{0.5f, -6.5f, 0.0f};
inline const engine::Vector3 kDockCentre{0.0f, -11.0f, 0.0f};
inline constexpr float kDockWidth = 12.0f;
inline const engine::Vector3 kCameraPosition{0.0f, 1.5f, -20.0f};
inline constexpr float kCameraHalfHeight = 15.0f;
}  // namespace battle_layout

// The arena's open ground: the x-z plane with y up, lifted far above the board and its drag
// surface, so that no weapon's cast or overlap ever meets a collider of the board. The home base
// stands at the near side (z = 0), the enemies come in from the far side and walk along -z.
namespace arena_layout {
inline constexpr float kGroundY = 100.0f;
inline const engine::Vector3 kBasePosition{0.0f, kGroundY, 0.0f};
inline const engine::Vector3 kSpawnCentre{0.0f, kGroundY, 18.0f};
inline const engine::Vector3 kSpawnSize{8.0f, 0.0f, 2.0f};
// Enemies that converge on the base stop this far from it.
inline constexpr float kStopDistance = 2.5f;
// The base's weapons see every enemy within this reach.
inline constexpr float kSensorRadius = 22.0f;
// Sideways bounds of the zig-zag runners.
inline constexpr float kHalfWidth = 4.0f;
}  // namespace arena_layout

// The battle scene "Game": every installer its parts name, the services, the lanes or the
// arena with the home base, the board, HUD, inventory, skill choice, end and pause screens.
// The board's grid is `layout`, or the content's default one.
void BuildBattleScene(engine::Scene& scene, GameContent& content, SceneInstallers& installers,
                      bool arena = false, const LevelLayout* layout = nullptr);
