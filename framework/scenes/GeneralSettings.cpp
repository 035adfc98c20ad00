/*
 * Finds the highest level number among the application's registered scenes: each name is cut to
 * its stem, the stem must parse as a whole int, and the largest result lands in totalLevels.
 */
#include "framework/scenes/GeneralSettings.hpp"

#include <charconv>
#include <string_view>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"

namespace {

// The file name without folder and extension.
std::string_view Stem(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    const auto dot = path.find_last_of('.');
    // A dot in first place is kept, so ".7" does not shrink to an empty name.
    if (dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
    return path;
}

bool ReadWholeNumber(std::string_view text, int& out) {
    // std::from_chars takes a minus sign but rejects a plus, so a leading plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // Both tests are needed: "12a" yields 12 but stops before the end, while a number too large
    // for int sets the error code.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

bool LevelSettings::Validate() {
    totalLevels = -1;
    if (!engine::Application::HasCurrent()) {
        engine::Log::Error("LevelSettings::Validate needs the application's scene list.");
        return true;
    }
    const engine::SceneManager& scenes = engine::Application::Current().scenes();
    bool found = false;
    for (int i = 0; i < scenes.registeredCount(); ++i) {
        int number = 0;
        if (!ReadWholeNumber(Stem(scenes.NameOf(i)), number)) continue;
        // The found flag lets the first number in even when it lies below the initial -1, such as
        // -3.
        if (!found || number > totalLevels) totalLevels = number;
        found = true;
    }
    return true;
}

bool LevelSettings::ShowNotSyncMessage() {
    Validate();
    return false;
}
