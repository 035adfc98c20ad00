/*
 * Keeps a run's two clocks and does the work due after each frame. Game time is the frame count
 * times the fixed step, while wall time comes from a steady clock started with the object. A due
 * screenshot is handled first and ends the run; otherwise the window is drawn if its moment has
 * come, and then the thread may sleep.
 */
#include "app/HostFrames.hpp"

#include <string>
#include <thread>

#include "app/Host.hpp"
#include "app/window/GameWindow.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/ApplicationFocus.hpp"
#include "framework/saving/EntitySaver.hpp"

HostFrames::HostFrames(const Options& options, GameWindow* window)
    : _options(options), _window(window), _wallStart(std::chrono::steady_clock::now()) {}

double HostFrames::gameSeconds() const {
    return static_cast<double>(_frames) * kHostFrameStep;
}

double HostFrames::wallSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _wallStart).count();
}

bool HostFrames::AfterFrame(engine::Application& app, std::ostream& out, std::ostream& err,
                            int& status) {
    ++_frames;
    const double now = gameSeconds();
    // The tiny slack keeps rounding from pushing the shot one frame late.
    if (!_options.screenshot.empty() && now >= _options.screenshotAt - 1e-6) {
        std::string error;
        if (!WriteScreenshot(app, _options.screenshot, kScreenshotScale, error)) {
            err << "sparkward: " << error << "\n";
            status = 1;
        } else {
            out << "Screenshot of " << now << " s written to " << _options.screenshot.string()
                << "\n";
        }
        return false;
    }
    // Drawn at the game's target frame rate (every frame without one); the clock steps at a
    // finer grain for the game's sake.
    if (_window && now >= _nextPresent) {
        _window->Present(app);
        const int rate = app.targetFrameRate();
        // Advances from the last due time: at a rate of 60, every second 1/120 s step is drawn.
        _nextPresent += rate > 0 ? 1.0 / rate : kHostFrameStep;
    }
    if (_options.realTime) {
        const auto step = std::chrono::duration<double>(kHostFrameStep);
        // The deadline counts from the start, so a slow frame is caught up later.
        std::this_thread::sleep_until(
            _wallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             step * static_cast<double>(_frames)));
    }
    return true;
}

void SaveAllOnExit() {
    engine::ApplicationFocus::Report(false);
    EntitySaverBase::WriteAllQueued();
}
