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
// The carried storage (the wallet) on the character.
inline constexpr const char* Wallet = "Storage";
// Every pickup lying on the course or thrown onto it is a child of this object.
inline constexpr const char* Pickups = "Pickups";
// The unlockables' sinks, each an object of that name carrying its unlockable.
inline constexpr std::array<const char*, 2> kBuildings{"Bridge", "Tower"};
// The upgradeable's sink, carrying its upgradeable.
inline constexpr const char* Mill = "Mill";
// The walkway's ends, to cross the gap between them.
inline constexpr const char* BridgeNear = "Bridge Near";
inline constexpr const char* BridgeFar = "Bridge Far";

// What the course is played in: stations to stand in, sinks to pay off (the mill to its top
// level) and points to walk through, in order.
enum class StepKind { Station, Pay, Walk };
struct Step {
    StepKind kind;
    const char* name;
};
inline constexpr std::array<Step, 10> kItinerary{{
    {StepKind::Station, "Start Pad"},
    {StepKind::Pay, "Bridge"},
    {StepKind::Pay, "Mill"},
    {StepKind::Walk, BridgeNear},
    {StepKind::Walk, BridgeFar},
    {StepKind::Station, "Plateau"},
    {StepKind::Station, "Landing"},
    {StepKind::Station, "Drop Zone"},
    {StepKind::Station, "Finish"},
    {StepKind::Pay, "Tower"},
}};

// The zone that supplies a resource besides its lying pickups: a zone that throws them, or a
// one-time source; by resource name.
struct Supply {
    const char* resource;
    const char* zone;
};
inline constexpr std::array<Supply, 2> kSupplies{{{"Wood", "Tree"}, {"Stone", "Quarry"}}};
}  // namespace kit_sample

// Ground with a walkable ramp onto a plateau beside a bank too steep to climb, steps up to a
// landing and a ledge to drop from; the character on a joystick over the screen's lower half,
// a follow camera held at one height, and the stations to walk into. Before the ramp a gap
// that a bridge, paid in coins, spans; a tree that throws wood for a mill, a quarry of stone
// for a tower beyond the gap; props that sink as the character passes and a shy puppet.
void BuildKitSampleScene(engine::Scene& scene, GameContent& content, SceneInstallers& installers);
