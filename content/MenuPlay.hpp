#pragma once

namespace engine {
class SceneObject;
}  // namespace engine
class GameContent;
class PlayView;
class UIView;

// Names of the play page's objects a host taps.
namespace menu_play_names {
inline constexpr const char* InfoButton = "LevelInfoButton";
inline constexpr const char* SettingsButton = "SettingsButton";
inline constexpr const char* ChapterButton = "ChapterButton";
inline constexpr const char* GainContinue = "GainContinue";
}  // namespace menu_play_names

// The play page: the level's name and pictures, the row of chests, the Play button, the level
// information popup with its enemy and reward cards, the settings button and the chapter map with
// its card and caption; the wallet's counters over the menu, and the popup of gained rewards.
namespace menu_play {

// `home` is the play tab's page; the popups go on `canvas`, above whatever it already holds.
PlayView& AddPlayPage(UIView& home, engine::SceneObject& canvas, GameContent& content);

}  // namespace menu_play
