#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// How the host runs: how many levels, which seed, where saves live, how fast and how chatty,
// and whether it draws the frames.
struct Options {
    enum class Verbosity { Quiet, Normal, Verbose };

    int levels = 3;
    // --levels was on the command line (the kit's course plays one level without it).
    bool levelsGiven = false;
    std::uint32_t seed = 1;
    std::filesystem::path saveDir;
    bool realTime = false;
    // Draws the frames in a window and takes the mouse as a finger; paced to the wall clock.
    bool window = false;
    // With a window, the autoplayer plays (without one it always does).
    bool autoplay = false;
    // Writes the frame at `screenshotAt` seconds of game time to this PNG and stops the run.
    std::filesystem::path screenshot;
    float screenshotAt = 0.0f;
    // Walks the template kit's sample course instead of playing levels.
    bool kitSample = false;
    Verbosity verbosity = Verbosity::Normal;
    bool help = false;
};

// Either options or the message saying what was wrong with the command line.
struct ParsedOptions {
    std::optional<Options> options;
    std::string error;
};

// Reads an environment variable; empty when unset.
using EnvLookup = std::function<std::string(const char* name)>;

// The default save folder: $XDG_DATA_HOME/sparkward, else ~/.local/share/sparkward; empty when
// neither variable is set.
std::filesystem::path DefaultSaveDir(const EnvLookup& env);

// The arguments after the program name. `--opt value` and `--opt=value` both work.
ParsedOptions ParseOptions(std::span<const std::string_view> args, const EnvLookup& env);

std::string HelpText(std::string_view program);

// getenv, for the real command line.
std::string ProcessEnv(const char* name);
