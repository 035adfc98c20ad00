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

// The mouse as one finger on engine::Input: the left button's press, drags and release are one
// touch; a window losing focus takes a held finger away (a cancel, not a release on whatever lies
// under it) and tells the game it lost focus, as a phone going to the background would.
class MouseFinger {
public:
    // `scale`: window pixels per screen pixel.
    explicit MouseFinger(float scale) : _scale(scale) {}
    // Feeds the event to the input when it is the finger's; `mouseIsFinger` off lets the mouse
    // touch nothing. False when the event asks the window to close.
    bool Take(const SDL_Event& event, bool mouseIsFinger);
    bool down() const { return _down; }
    // Window pixels from the top-left to screen pixels from the bottom-left.
    engine::Vector2 ToScreen(int x, int y) const;

private:
    float _scale;
    bool _down = false;
};

// A window of the screen the game lays out for, scaled to fit the desktop: it shows the frames
// and its mouse is a MouseFinger.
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
    // Window pixels per screen pixel.
    float scale() const { return _scale; }

private:
    GameWindow() = default;

    std::shared_ptr<GraphicsLibrary> _library;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<FrameDrawer> _drawer;
    float _scale = 1.0f;
    MouseFinger _finger{1.0f};
};

// Draws the frame off screen (no display needed) and writes it as a PNG of `scale` times the
// screen's size. False, with the reason in `error`, when that failed.
bool WriteScreenshot(engine::Application& app, const std::filesystem::path& file, float scale,
                     std::string& error);
