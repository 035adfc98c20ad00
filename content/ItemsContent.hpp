#pragma once

#include <string_view>

class GameContent;

// What the board's items fix for the scenes that hold them.
namespace items_content {
// Physics layers: the grid cells' colliders, the item squares' colliders (what rays and the
// pointer hit) and the drag surface the pointer is projected onto while an item is dragged
// (GridManager::draggableLayer, with its tile collider generated on start). The lane units use
// layers 8 to 10.
inline constexpr int kCellLayer = 6;
inline constexpr int kItemLayer = 7;
inline constexpr int kDragLayer = 11;
// The distance between two cells' centres, which the item squares are laid out at: a grid of
// unscaled cells (the cell template's scale is 1) keeps cellSpacing = kCellPitch - 1.
inline constexpr float kCellPitch = 1.0f;

// The item types' elements (ElementData), which wave offers pick from.
inline constexpr std::string_view Radiance = "Radiance";  // sources and mirrors
inline constexpr std::string_view Valor = "Valor";        // unit and tower spawners
inline constexpr std::string_view Bulwark = "Bulwark";    // walls and wards
inline constexpr std::string_view Fortune = "Fortune";    // mints
inline constexpr std::string_view Hoard = "Hoard";        // currency items

// Sets every merge level's copy of an upgradeable stat from its type's stat, as the collection
// left it: the board units play with the copies.
void FollowUpgrades(const GameContent& content);
}  // namespace items_content
