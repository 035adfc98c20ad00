#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <string_view>

#include "app/AutoPlayer.hpp"
#include "app/Options.hpp"

// The frame step of the game's clock: 1/120 s per frame.
inline constexpr float kHostFrameStep = 1.0f / 120.0f;
// A screenshot is half the screen's size in each direction.
inline constexpr float kScreenshotScale = 0.5f;

struct HostSettings {
    PlayStyle style = PlayStyle::Strong();
    // Game seconds a level may take (from the start or the last result) before the run gives up.
    float levelBudgetSeconds = 30.0f * 60.0f;
    // After the last result, game seconds to wait for the end screen before stopping anyway.
    float endScreenGraceSeconds = 15.0f;
    // Optional: looks at the game after every frame (tests watch the board with it).
    std::function<void(engine::Application&)> afterFrame;
};

// Runs the game: checks the save folder, boots the application with the game installed, loads
// the first scene and steps frames with the autoplayer until the options' levels were played.
// Returns the process's exit status; every failure says why on `err`.
int RunHost(const Options& options, std::ostream& out, std::ostream& err,
            const HostSettings& settings = {});

// The command line, from parsing to exit status (`args` without the program name).
int RunCommandLine(std::string_view program, std::span<const std::string_view> args,
                   const EnvLookup& env, std::ostream& out, std::ostream& err);
