#pragma once

#include "engine/physics/LayerMask.hpp"

// Where the lane units live: their physics layers and the lane field they walk. Lanes run up
// the screen along world y, side by side along x; friendly units walk up from the player zone,
// enemies walk down from the enemy zone towards the home base below the field.
namespace units_layers {

// Friendly lane units and the home base (whose Damageable is on the player team).
inline constexpr int kPlayerUnit = 8;
// Enemy lane units.
inline constexpr int kEnemyUnit = 9;
// Beam shots, which find their victims by trigger contact.
inline constexpr int kBeam = 10;

inline constexpr const char* kPlayerUnitName = "PlayerUnit";
inline constexpr const char* kEnemyUnitName = "EnemyUnit";
inline constexpr const char* kBeamName = "Beam";

// What each side's sensors look for.
inline engine::LayerMask FriendlyTargets() {
    return engine::LayerMask::Of(kEnemyUnit);
}
inline engine::LayerMask EnemyTargets() {
    return engine::LayerMask::Of(kPlayerUnit);
}

// Names the layers above (the same names again on a second call).
void NameLayers();

}  // namespace units_layers

// The lane field's geometry, in world units.
namespace units_field {

inline constexpr float kBottomY = 0.0f;  // the home base stands just below
inline constexpr float kTopY = 16.0f;
inline constexpr float kPlayerZoneY = 1.0f;
inline constexpr float kEnemyZoneY = 15.0f;
// The home base's centre, in reach of an enemy standing at the end of its path.
inline constexpr float kBaseY = -1.0f;
// Friendly units hold here when no enemy is near; enemies walk on to kEnemyStopY and hit the base.
inline constexpr float kPlayerStopY = 14.0f;
inline constexpr float kEnemyStopY = 0.5f;

}  // namespace units_field
