#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "app/window/FrameDrawer.hpp"

namespace engine {
class Application;
}  // namespace engine

// SDL and its font library, started once for whoever draws and stopped with the last of them.
class GraphicsLibrary {
public:
    // Video too for a window; a picture drawn off screen needs none.
    static std::shared_ptr<GraphicsLibrary> Acquire(bool video, std::string& error);
    ~GraphicsLibrary();

private:
    bool _video = false;
};

// A window of the screen the game lays out for, scaled to fit the desktop: it shows the frames
// and turns the mouse into one finger on engine::Input (press, drag and release as one touch).
class GameWindow {
public:
    // Null, with the reason on `err`, when no window can be opened.
    static std::unique_ptr<GameWindow> Open(std::ostream& err);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Takes the window's events; the mouse reaches the game's input unless `mouseIsFinger` is
    // off (the autoplayer plays). False once the window was closed.
    bool PumpEvents(bool mouseIsFinger);
    void Present(engine::Application& app);

private:
    GameWindow() = default;
    engine::Vector2 ToScreen(int x, int y) const;

    std::shared_ptr<GraphicsLibrary> _library;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<FrameDrawer> _drawer;
    float _scale = 1.0f;
    bool _fingerDown = false;
};

// Draws the frame off screen (no display needed) and writes it as a PNG of `scale` times the
// screen's size. False, with the reason in `error`, when that failed.
bool WriteScreenshot(engine::Application& app, const std::filesystem::path& file, float scale,
                     std::string& error);
