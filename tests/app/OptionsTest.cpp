/*
 * Checks how command lines and environment variables become options or an error text. Env builds a
 * fake environment and Parse passes it to ParseOptions, so the results don't depend on the
 * machine's own variables. Most tests are tables: a good line must give options with the listed
 * values, and a bad one must give no options and exactly the listed message.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/Options.hpp"

namespace {

// The lookup holds its own copy of the map, so it may outlive the argument. A variable that isn't
// set reads as an empty string.
EnvLookup Env(std::map<std::string, std::string> values) {
    return [values](const char* name) {
        auto it = values.find(name);
        return it == values.end() ? std::string() : it->second;
    };
}

// The default environment has HOME but no XDG_DATA_HOME, so cases that name no save folder get the
// one under /home/ada. The arguments are views that own no text; the tests pass string literals,
// which live for the whole run.
ParsedOptions Parse(std::vector<std::string_view> args,
                    const EnvLookup& env = Env({{"HOME", "/home/ada"}})) {
    return ParseOptions(args, env);
}

TEST(OptionsTest, GoodCommandLinesGiveTheirOptions) {
    struct Case {
        // A case lists each expected value in full, so an option that changes another one by
        // accident fails as well.
        std::vector<std::string_view> args;
        int levels;
        std::uint32_t seed;
        std::string saveDir;
        bool realTime;
        Options::Verbosity verbosity;
    };
    using V = Options::Verbosity;
    const std::string home = "/home/ada/.local/share/sparkward";
    // The first row fixes the defaults: 3 levels, seed 1, paced by no clock, normal output. The
    // others cover both spellings, "--levels 6" and "--levels=2", and the ends of the ranges:
    // 2147483647 is the largest 32-bit signed number, 4294967295 the largest unsigned one, and 0
    // is a valid seed. A space within a path is kept.
    const Case cases[] = {
        {{}, 3, 1u, home, false, V::Normal},
        {{"--levels", "6", "--seed", "42"}, 6, 42u, home, false, V::Normal},
        {{"--levels=2", "--seed=4294967295"}, 2, 4294967295u, home, false, V::Normal},
        {{"--seed", "0", "--save-dir", "/tmp/s p"}, 3, 0u, "/tmp/s p", false, V::Normal},
        {{"--save-dir=rel/dir", "--real-time", "--quiet"}, 3, 1u, "rel/dir", true, V::Quiet},
        {{"--verbose", "--levels", "1"}, 1, 1u, home, false, V::Verbose},
        {{"--levels=2147483647"}, 2147483647, 1u, home, false, V::Normal},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = Parse(c.args);
        // Stops before the options are read, since there is nothing to dereference when parsing
        // failed; the message shows the parser's reason.
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.options->levels, c.levels);
        EXPECT_EQ(parsed.options->seed, c.seed);
        EXPECT_EQ(parsed.options->saveDir, std::filesystem::path(c.saveDir));
        EXPECT_EQ(parsed.options->realTime, c.realTime);
        EXPECT_EQ(parsed.options->verbosity, c.verbosity);
        EXPECT_FALSE(parsed.options->help);
    }
}

TEST(OptionsTest, BadCommandLinesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string_view> args;
        std::string error;
    };
    // A missing value and an empty one are told apart: "--levels" at the end needs a value, while
    // "--levels=" has one that isn't a number. "-2" is taken as the value of --levels, not as
    // another option. The numbers just past each range, 2147483648 and 4294967296, must be refused
    // and not wrapped round, and "3x" shows that the whole text has to be a number.
    const Case cases[] = {
        {{"--levels"}, "option --levels needs a value"},
        {{"--levels", "0"}, "--levels wants a whole number from 1 to 2147483647, not '0'"},
        {{"--levels", "-2"}, "--levels wants a whole number from 1 to 2147483647, not '-2'"},
        {{"--levels", "3x"}, "--levels wants a whole number from 1 to 2147483647, not '3x'"},
        {{"--levels="}, "--levels wants a whole number from 1 to 2147483647, not ''"},
        {{"--levels", "2147483648"},
         "--levels wants a whole number from 1 to 2147483647, not '2147483648'"},
        {{"--seed", "-1"}, "--seed wants a whole number from 0 to 4294967295, not '-1'"},
        {{"--seed", "4294967296"},
         "--seed wants a whole number from 0 to 4294967295, not '4294967296'"},
        {{"--save-dir", ""}, "--save-dir wants a folder"},
        {{"--quiet=yes"}, "option --quiet takes no value"},
        {{"--fast"}, "unknown option '--fast'"},
        {{"levels"}, "unknown option 'levels'"},
        {{"--quiet", "--verbose"}, "--quiet and --verbose exclude each other"},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = Parse(c.args);
        EXPECT_FALSE(parsed.options) << c.error;
        // The whole message is compared, so changing a word or a range in the parser means
        // changing this table too.
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(OptionsTest, TheWindowAndTheScreenshotOptions) {
    struct Case {
        std::vector<std::string_view> args;
        bool window;
        bool autoplay;
        bool realTime;
        std::string screenshot;
        float at;
    };
    // The screenshot path and its time are independent of the order given, and 0 is a valid time.
    // Without a screenshot the path is empty and the time 0, so the time alone can't tell whether
    // one was asked for.
    const Case cases[] = {
        {{}, false, false, false, "", 0.0f},
        // A window is paced to the clock.
        {{"--window"}, true, false, true, "", 0.0f},
        {{"--window", "--autoplay"}, true, true, true, "", 0.0f},
        {{"--screenshot", "a.png", "--at", "12.5"}, false, false, false, "a.png", 12.5f},
        {{"--at=0", "--screenshot=dir/b.png", "--window"}, true, false, true, "dir/b.png", 0.0f},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = Parse(c.args);
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.options->window, c.window);
        EXPECT_EQ(parsed.options->autoplay, c.autoplay);
        EXPECT_EQ(parsed.options->realTime, c.realTime);
        EXPECT_EQ(parsed.options->screenshot, std::filesystem::path(c.screenshot));
        // Exact comparison works here because 12.5 and 0 have exact float values.
        EXPECT_EQ(parsed.options->screenshotAt, c.at);
    }

    struct Bad {
        std::vector<std::string_view> args;
        std::string error;
    };
    // The shared start of the messages for a bad time; each row adds the refused text in quotes.
    const std::string at = "--at wants seconds of game time (0 or more), not ";
    // Either half of the screenshot pair alone is an error, and an empty file name has its own
    // message. "inf" and "nan" are there because common number parsing accepts both as floats, so
    // a check for a negative value alone would not be enough.
    const Bad bad[] = {
        {{"--screenshot", "a.png"}, "--screenshot and --at go together"},
        {{"--at", "3"}, "--screenshot and --at go together"},
        {{"--screenshot", "", "--at", "3"}, "--screenshot wants a file"},
        {{"--screenshot", "a.png", "--at", "-1"}, at + "'-1'"},
        {{"--screenshot", "a.png", "--at", "inf"}, at + "'inf'"},
        {{"--screenshot", "a.png", "--at", "nan"}, at + "'nan'"},
        {{"--screenshot", "a.png", "--at", "3s"}, at + "'3s'"},
        {{"--screenshot", "a.png", "--at"}, "option --at needs a value"},
        {{"--autoplay"}, "--autoplay goes with --window (without it the autoplayer always plays)"},
        {{"--window=yes"}, "option --window takes no value"},
    };
    for (const Bad& c : bad) {
        const ParsedOptions parsed = Parse(c.args);
        EXPECT_FALSE(parsed.options) << c.error;
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(OptionsTest, HelpNeedsNoSaveFolderAndListsEveryOption) {
    // The empty environment gives no default save folder, which fails an ordinary command line, as
    // the last test shows. Help must get through regardless, even behind other options.
    const ParsedOptions parsed = Parse({"--levels", "2", "--help"}, Env({}));
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->help);
    const std::string help = HelpText("sparkward");
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // first line of the text.
    EXPECT_EQ(help.rfind("Usage: sparkward [options]\n", 0), 0u);
    // A new option needs its entry here as well, or its absence from the help goes unnoticed.
    for (const char* option :
         {"--levels N", "--seed S", "--save-dir PATH", "--real-time", "--window", "--autoplay",
          "--screenshot FILE.png --at SECONDS", "--kit-sample", "--quiet", "--verbose", "--help"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(OptionsTest, TheDefaultSaveFolderFollowsTheDataHome) {
    // XDG_DATA_HOME wins when both are set, and the program's folder is added straight to it; HOME
    // is used with .local/share in between.
    EXPECT_EQ(DefaultSaveDir(Env({{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/ada"}})),
              std::filesystem::path("/data/sparkward"));
    // A relative data home is ignored, as the base directory rules say.
    EXPECT_EQ(DefaultSaveDir(Env({{"XDG_DATA_HOME", "data"}, {"HOME", "/home/ada"}})),
              std::filesystem::path("/home/ada/.local/share/sparkward"));
    // With neither variable the result is an empty path, not a folder relative to the working
    // directory. The parse below turns that into an error that names the ways out.
    EXPECT_EQ(DefaultSaveDir(Env({})), std::filesystem::path());
    const ParsedOptions parsed = Parse({}, Env({}));
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.error, "no save folder: set XDG_DATA_HOME or HOME, or pass --save-dir");
}

}  // namespace
