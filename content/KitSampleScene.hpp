#pragma once

#include <array>

namespace engine {
class Scene;
}
class GameContent;
struct SceneInstallers;

// The kit's sample course and the names a host finds in it.
namespace kit_sample {
// The stations in the order the course runs, each an object of that name.
inline constexpr std::array<const char*, 5> kStations{"Start Pad", "Plateau", "Landing",
                                                      "Drop Zone", "Finish"};
inline constexpr const char* Player = "Player";
inline constexpr const char* Joystick = "Joystick";
inline constexpr const char* Wallet = "Services";
}  // namespace kit_sample

// Ground with a walkable ramp onto a plateau beside a bank too steep to climb, steps up to a
// landing and a ledge to drop from; the character on a joystick over the screen's lower half,
// a follow camera held at one height, and the stations to walk into.
void BuildKitSampleScene(engine::Scene& scene, GameContent& content, SceneInstallers& installers);
