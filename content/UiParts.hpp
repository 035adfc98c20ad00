#pragma once

#include <string>

#include "engine/math/Vector2.hpp"

namespace engine {
class Button;
class Image;
class Scene;
class SceneObject;
class Slider;
class TextLabel;
}  // namespace engine
class UIView;

// Names of the objects the player taps, so a host can find them in the loaded scene.
namespace ui_names {
inline constexpr const char* PlayButton = "PlayButton";
inline constexpr const char* FightButton = "FightButton";
inline constexpr const char* RefreshButton = "RefreshButton";
inline constexpr const char* PauseButton = "PauseButton";
inline constexpr const char* SpeedButton = "SpeedButton";
inline constexpr const char* ContinueButton = "ContinueButton";
inline constexpr const char* ResumeButton = "ResumeButton";
// The menu's tabs.
inline constexpr const char* CollectionTab = "Collection";
inline constexpr const char* PlayTab = "Play";
inline constexpr const char* TalentTab = "Talents";
}  // namespace ui_names

// Building blocks of the screens. Positions and sizes are canvas pixels from the centre of the
// parent's rectangle; a root canvas covers the 1080 x 1920 reference screen.
namespace ui_parts {

inline constexpr float kScreenWidth = 1080.0f;
inline constexpr float kScreenHeight = 1920.0f;
// Where hidden panels wait, below the screen.
inline constexpr engine::Vector2 kOffScreen{0.0f, -4000.0f};

// A root canvas with its scaler and raycaster (and the sorting order it draws at).
engine::SceneObject& Canvas(engine::Scene& scene, const std::string& name, int sortingOrder);
engine::SceneObject& Canvas(engine::SceneObject& parent, const std::string& name, int sortingOrder);
// A full-screen panel with its own canvas, canvas group and view. A hidden panel starts off
// screen with its canvas disabled, so it never catches a tap. A modal panel's backdrop catches
// every tap that misses its own buttons while it shows.
UIView& Panel(engine::SceneObject& parent, const std::string& name, bool hiddenAtStart,
              bool modal = false);
// A tappable button: an image that catches raycasts and the button aimed at it.
engine::Button& Button(engine::SceneObject& parent, const std::string& name, engine::Vector2 at,
                       engine::Vector2 size = {300.0f, 120.0f});
// Text and pictures that never catch a tap.
engine::TextLabel& Label(engine::SceneObject& parent, const std::string& name,
                         engine::Vector2 at = {}, const std::string& text = "");
engine::Image& Picture(engine::SceneObject& parent, const std::string& name,
                       engine::Vector2 at = {}, engine::Vector2 size = {100.0f, 100.0f});
// A plain rectangle to group children.
engine::SceneObject& Group(engine::SceneObject& parent, const std::string& name,
                           engine::Vector2 at = {}, engine::Vector2 size = {100.0f, 100.0f});
// A horizontal bar with its fill.
engine::Slider& Bar(engine::SceneObject& parent, const std::string& name, engine::Vector2 at);

}  // namespace ui_parts
