/*
 * Plays a haptic pattern by adding it to _played and logging its line, with the pattern's value as
 * the index into kLines.
 */
#include "engine/haptics/Haptics.hpp"

#include "engine/core/Log.hpp"

namespace engine {

namespace {

// Whole lines, so logging a pattern allocates nothing.
constexpr std::string_view kLines[] = {
    "Haptics: Selection",   "Haptics: Success",      "Haptics: Warning",     "Haptics: Failure",
    "Haptics: LightImpact", "Haptics: MediumImpact", "Haptics: HeavyImpact", "Haptics: RigidImpact",
    "Haptics: SoftImpact",  "Haptics: Vibration",
};
// Follows the table's length, but the order of kLines has to match the values of HapticPattern.
constexpr std::size_t kPatternCount = sizeof(kLines) / sizeof(kLines[0]);
constexpr std::string_view kPrefix = "Haptics: ";

}  // namespace

std::string_view HapticPatternName(HapticPattern pattern) {
    const auto index = static_cast<std::size_t>(pattern);
    // Cuts the 9 characters of the prefix: index 1, "Haptics: Success", gives "Success".
    return index < kPatternCount ? kLines[index].substr(kPrefix.size()) : "Unknown";
}

Haptics::Haptics(Application&) {}

Haptics* Haptics::Current() {
    if (!Application::HasCurrent()) {
        Log::Error("Haptics: no application is running; nothing plays.");
        return nullptr;
    }
    return &Application::Current().GetSystem<Haptics>();
}

void Haptics::Play(HapticPattern pattern) {
    const auto index = static_cast<std::size_t>(pattern);
    // The cast is to an unsigned type, so a negative value becomes huge and is rejected here too.
    if (index >= kPatternCount) {
        Log::Warning("Haptics: unknown pattern; nothing plays.");
        return;
    }
    _played.push_back(pattern);
    Log::Debug(kLines[index]);
}

}  // namespace engine
