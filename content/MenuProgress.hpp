#pragma once

class GameContent;
class UIView;

// Names of the play page's progress objects the player taps, so a host can find them.
namespace progress_names {
inline constexpr const char* LevelUpButton = "LevelUpButton";
}  // namespace progress_names

namespace menu_progress {
// The player's level on the play page: the experience bar, the level, the level-up button with
// its pulsing indicator, and the deck's combat power.
void AddPlayerLevel(UIView& page, GameContent& content);
}  // namespace menu_progress
