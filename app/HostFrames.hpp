#pragma once

#include <chrono>
#include <ostream>

#include "app/Options.hpp"

namespace engine {
class Application;
}
class GameWindow;

// What both hosts do after every frame they step: the screenshot at its moment, the window's
// picture at the game's frame rate, and the wall clock's pace with --real-time.
class HostFrames {
public:
    HostFrames(const Options& options, GameWindow* window);

    // Counts the frame just stepped. False once the screenshot is taken (or failed, which sets
    // `status` to 1): the run ends there.
    bool AfterFrame(engine::Application& app, std::ostream& out, std::ostream& err, int& status);

    long long frames() const { return _frames; }
    double gameSeconds() const;
    double wallSeconds() const;

private:
    const Options& _options;
    GameWindow* _window;
    std::chrono::steady_clock::time_point _wallStart;
    long long _frames = 0;
    double _nextPresent = 0.0;
};

// The end of a run: components hear that focus is lost (what they keep on it reaches the file),
// then every saver's throttle is flushed.
void SaveAllOnExit();
