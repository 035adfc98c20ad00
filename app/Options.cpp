/*
 * Turns the command line into either a filled Options or one message, and supplies the help text
 * and the environment lookup. ParseOptions goes through the arguments once and stores values as it
 * meets them. Rules that span several options are checked after the loop, so --autoplay may come
 * before --window. The first problem found ends the parse with no options at all. The environment
 * is read through the lookup passed in, and only when a save folder has to be worked out.
 */
#include "app/Options.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Whole decimal numbers only: "3x", "", "-1" for an unsigned value and overflow are refused.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    // Both tests are needed: "3x" converts to 3 without an error but leaves ptr on the x, short of
    // end. By then out already holds 3, so callers must drop the value when this returns false.
    return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

std::filesystem::path DefaultSaveDir(const EnvLookup& env) {
    const std::string dataHome = env("XDG_DATA_HOME");
    // Only an absolute data home counts; a relative one is ignored.
    if (!dataHome.empty() && dataHome.front() == '/')
        return std::filesystem::path(dataHome) / "sparkward";
    // HOME is used as it stands, with emptiness the only ground for passing it over. A HOME of
    // /home/u gives /home/u/.local/share/sparkward.
    const std::string home = env("HOME");
    if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / "sparkward";
    // The empty path is the "nothing found" answer, which ParseOptions turns into an error.
    return {};
}

ParsedOptions ParseOptions(std::span<const std::string_view> args, const EnvLookup& env) {
    Options options;
    bool saveDirGiven = false;
    // The stored time cannot show whether --at was typed, because "--at 0" leaves screenshotAt
    // equal to its default.
    bool atGiven = false;
    bool quiet = false;
    bool verbose = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        // Only the first '=' splits, so "--save-dir=/a=b" yields the value "/a=b". An argument
        // such as "-h=1" lacks the two dashes, stays whole and ends as an unknown option.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        // Keep this list in step with the branches below: a value option left out here would reach
        // its branch with an empty value, and its "=value" form would be refused.
        const bool takesValue = name == "--levels" || name == "--seed" || name == "--save-dir" ||
                                name == "--screenshot" || name == "--at";
        std::string_view value;
        if (takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // The next argument is taken whatever it looks like, so "--at -1" reaches the
                // range check of --at. Advancing i keeps the loop from reading the value again as
                // an option.
                value = args[++i];
            } else {
                return {std::nullopt, "option " + std::string(name) + " needs a value"};
            }
        } else if (inlineValue) {
            // This catches flags such as "--quiet=1", and also unknown names written with a value,
            // before the branches below see them.
            return {std::nullopt, "option " + std::string(name) + " takes no value"};
        }

        if (name == "--levels") {
            options.levelsGiven = true;
            // Above the maximum the number does not parse, so the message names it.
            if (!ParseNumber(value, options.levels) || options.levels < 1)
                return {std::nullopt, "--levels wants a whole number from 1 to " +
                                          std::to_string(std::numeric_limits<int>::max()) +
                                          ", not '" + std::string(value) + "'"};
        } else if (name == "--seed") {
            // The target is 32 bits wide and unsigned, so 4294967296 overflows and is refused,
            // while 0 is a valid seed.
            if (!ParseNumber(value, options.seed))
                return {std::nullopt, "--seed wants a whole number from 0 to 4294967295, not '" +
                                          std::string(value) + "'"};
        } else if (name == "--save-dir") {
            // Reached by "--save-dir=" or an empty argument. An empty path would look like the "no
            // folder" answer of DefaultSaveDir.
            if (value.empty()) return {std::nullopt, "--save-dir wants a folder"};
            options.saveDir = std::filesystem::path(value);
            saveDirGiven = true;
        } else if (name == "--screenshot") {
            // An empty screenshot path means that no picture was asked for, so storing one would
            // make the pairing check after the loop judge wrongly.
            if (value.empty()) return {std::nullopt, "--screenshot wants a file"};
            options.screenshot = std::filesystem::path(value);
        } else if (name == "--at") {
            // from_chars also reads "inf" and "nan", which name no moment.
            if (!ParseNumber(value, options.screenshotAt) || !std::isfinite(options.screenshotAt) ||
                options.screenshotAt < 0.0f)
                return {std::nullopt, "--at wants seconds of game time (0 or more), not '" +
                                          std::string(value) + "'"};
            atGiven = true;
        } else if (name == "--window") {
            options.window = true;
        } else if (name == "--autoplay") {
            options.autoplay = true;
        } else if (name == "--kit-sample") {
            options.kitSample = true;
        } else if (name == "--real-time") {
            options.realTime = true;
        } else if (name == "--quiet") {
            quiet = true;
        } else if (name == "--verbose") {
            verbose = true;
        } else if (name == "--help" || name == "-h") {
            options.help = true;
        } else {
            return {std::nullopt, "unknown option '" + std::string(arg) + "'"};
        }
    }
    if (quiet && verbose) return {std::nullopt, "--quiet and --verbose exclude each other"};
    // True when exactly one of the two was given. A screenshot without --at compares false with
    // true and fails; both or neither compare equal and pass.
    if (options.screenshot.empty() != !atGiven)
        return {std::nullopt, "--screenshot and --at go together"};
    if (options.autoplay && !options.window)
        return {std::nullopt,
                "--autoplay goes with --window (without it the autoplayer always plays)"};
    // A window shows the game as a person sees it: at the pace of the clock.
    if (options.window) options.realTime = true;
    // The two flags cannot both be set here, so the order of these tests does not matter.
    options.verbosity = quiet     ? Options::Verbosity::Quiet
                        : verbose ? Options::Verbosity::Verbose
                                  : Options::Verbosity::Normal;
    // Help needs no folder, so --help works even when neither variable is set; saveDir then stays
    // empty.
    if (!saveDirGiven && !options.help) {
        options.saveDir = DefaultSaveDir(env);
        if (options.saveDir.empty())
            return {std::nullopt, "no save folder: set XDG_DATA_HOME or HOME, or pass --save-dir"};
    }
    return {options, {}};
}

std::string HelpText(std::string_view program) {
    // The limits and defaults in this text are written out by hand. A change to the defaults in
    // Options or to the ranges in ParseOptions has to be repeated here.
    std::string text = "Usage: " + std::string(program) + " [options]\n";
    text +=
        "Plays levels of Sparkward headless with the autoplayer and prints an account, or in a\n"
        "window where the mouse is a finger.\n"
        "\n"
        "  --levels N       levels to play (1 to 2147483647; won or lost, each counts);\n"
        "                   default 3 (with --kit-sample: levels to complete, default 1)\n"
        "  --seed S         random seed (0 to 4294967295); default 1\n"
        "  --save-dir PATH  save folder; default $XDG_DATA_HOME/sparkward or\n"
        "                   ~/.local/share/sparkward\n"
        "  --real-time      pace the frames to the wall clock (default: as fast as possible)\n"
        "  --window         draw the game in a window and play it with the mouse (paced to\n"
        "                   the wall clock); closing the window ends the run\n"
        "  --autoplay       with --window: the autoplayer plays while you watch\n"
        "  --screenshot FILE.png --at SECONDS\n"
        "                   write the frame at that game time to a PNG file and stop (no\n"
        "                   display needed without --window)\n"
        "  --kit-sample     play levels of the template kit's sample course instead of the lane\n"
        "                   game: the autoplayer starts each level, walks the character through\n"
        "                   the stations, pays for the buildings by the on-screen joystick and\n"
        "                   asks for the next level (its save is kit/save.json in the save\n"
        "                   folder)\n"
        "  --quiet          print only the level results\n"
        "  --verbose        also echo the engine log's info lines\n"
        "  --help           print this and exit\n"
        "\n"
        "Exit status: 0 when the run completed or its window was closed; 2 for a bad option;\n"
        "1 when the run could not complete (an unusable save folder, a level that did not end\n"
        "within its frame budget, a kit station not satisfied within its budget, no window or\n"
        "picture could be made).\n";
    return text;
}

std::string ProcessEnv(const char* name) {
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    // Unset and set-but-empty therefore look the same to callers.
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}
