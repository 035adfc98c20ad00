/*
 * Opens a desktop window for the game's screen, turns its mouse events into touches, and draws
 * frames either into that window or into a PNG. Window and screenshot share one reference-counted
 * library object, so SDL stays up as long as one of them holds it. Open works out a single scale
 * that sizes the window, the drawer and the mouse conversion alike, so a click lands on what is
 * drawn under it. After that, PumpEvents feeds the input and Present draws and shows a frame.
 */
#include "app/window/GameWindow.hpp"

#include <SDL_ttf.h>
#include <stb_image_write.h>

#include <algorithm>
#include <string>

#include "engine/core/Application.hpp"
#include "engine/core/ApplicationFocus.hpp"
#include "engine/input/Input.hpp"

namespace {

// Holds the library weakly, so this static never keeps SDL running: the last outside owner stops
// it, and a later Acquire finds an expired pointer and starts it anew.
std::weak_ptr<GraphicsLibrary>& Shared() {
    static std::weak_ptr<GraphicsLibrary> library;
    return library;
}

}  // namespace

std::shared_ptr<GraphicsLibrary> GraphicsLibrary::Acquire(bool video, std::string& error) {
    std::shared_ptr<GraphicsLibrary> library = Shared().lock();
    if (!library) {
        if (TTF_Init() != 0) {
            error = std::string("cannot start the font library: ") + TTF_GetError();
            return nullptr;
        }
        library.reset(new GraphicsLibrary());
        Shared() = library;
    }
    // Video is added on demand to a library that may already be running without it, for instance
    // one taken for a screenshot. If this fails and nobody else holds the library, returning drops
    // the last reference and shuts it down again.
    if (video && !library->_video) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return nullptr;
        }
        library->_video = true;
    }
    return library;
}

// Stops things in the reverse order of their start, the font library before SDL. Video is stopped
// only if Acquire started it, because SDL counts subsystem starts and stops.
GraphicsLibrary::~GraphicsLibrary() {
    TTF_Quit();
    if (_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

// Each early return destroys the half-built window, whose destructor copes with the parts that are
// still null.
std::unique_ptr<GameWindow> GameWindow::Open(std::ostream& err) {
    std::string error;
    std::unique_ptr<GameWindow> window(new GameWindow());
    window->_library = GraphicsLibrary::Acquire(true, error);
    if (!window->_library) {
        err << "sparkward: " << error << "\n";
        return nullptr;
    }
    // Without a display SDL falls back to drivers that draw nowhere: a window nobody sees would
    // wait for a player forever.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver.empty() || driver == "offscreen" || driver == "dummy") {
        err << "sparkward: no display to open a window on"
            << (driver.empty() ? std::string() : " (SDL's video driver is '" + driver + "')")
            << "; --screenshot needs none\n";
        return nullptr;
    }
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // Portrait, as large as the desktop allows, never larger than the screen itself.
    SDL_Rect usable{0, 0, width, height};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, width, height};
    // The tighter side decides and 1 is the ceiling. For example, a 1080x1920 screen on a usable
    // area of 1920x1040 gives min(1, 1.64, 0.498), so the window becomes 538x956 after truncation.
    window->_scale = std::min({1.0f, 0.92f * static_cast<float>(usable.w) / width,
                               0.92f * static_cast<float>(usable.h) / height});
    window->_window = SDL_CreateWindow(
        "Sparkward", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        std::max(1, static_cast<int>(static_cast<float>(width) * window->_scale)),
        std::max(1, static_cast<int>(static_cast<float>(height) * window->_scale)), 0);
    if (!window->_window) {
        err << "sparkward: cannot open a window: " << SDL_GetError() << "\n";
        return nullptr;
    }
    window->_renderer = SDL_CreateRenderer(window->_window, -1, 0);
    if (!window->_renderer) {
        err << "sparkward: cannot draw in the window: " << SDL_GetError() << "\n";
        return nullptr;
    }
    window->_drawer = std::make_unique<FrameDrawer>(window->_renderer, window->_scale);
    window->_finger = MouseFinger(window->_scale);
    return window;
}

// The drawer goes first because its textures belong to the renderer, then the renderer, then the
// window it draws in. The library reference is a member and is released after this body, so SDL is
// still running for these calls.
GameWindow::~GameWindow() {
    _drawer.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
}

// Divides by the scale and flips the y axis. At scale 0.5 on a screen 1920 high, window point
// (100, 200) becomes (200, 1520).
engine::Vector2 MouseFinger::ToScreen(int x, int y) const {
    return {static_cast<float>(x) / _scale,
            static_cast<float>(engine::Screen::height()) - static_cast<float>(y) / _scale};
}

// _down is true between a press that was passed on and its release or cancel. Moves and releases
// test only _down, so a touch begun while the mouse was the finger still ends properly if
// mouseIsFinger is turned off meanwhile.
bool MouseFinger::Take(const SDL_Event& event, bool mouseIsFinger) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                if (_down) {
                    engine::Input::CancelPointer(0);
                    // With the flag cleared, a button-up that arrives later is ignored instead of
                    // releasing a touch that was already cancelled.
                    _down = false;
                }
                engine::ApplicationFocus::Report(false);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                engine::ApplicationFocus::Report(true);
            }
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (mouseIsFinger && event.button.button == SDL_BUTTON_LEFT && !_down) {
                engine::Input::PressPointer(0, ToScreen(event.button.x, event.button.y));
                _down = true;
            }
            return true;
        case SDL_MOUSEMOTION:
            if (_down) engine::Input::MovePointer(0, ToScreen(event.motion.x, event.motion.y));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (_down && event.button.button == SDL_BUTTON_LEFT) {
                engine::Input::ReleasePointer(0, ToScreen(event.button.x, event.button.y));
                _down = false;
            }
            return true;
        default:
            return true;
    }
}

// Take is called before `open` is tested, so events queued behind a close request are still
// delivered and the input misses no release; one close among them is enough to return false.
bool GameWindow::PumpEvents(bool mouseIsFinger) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) open = _finger.Take(event, mouseIsFinger) && open;
    return open;
}

void GameWindow::Present(engine::Application& app) {
    _drawer->Draw(app);
    SDL_RenderPresent(_renderer);
}

bool WriteScreenshot(engine::Application& app, const std::filesystem::path& file, float scale,
                     std::string& error) {
    // Held until the function returns, so SDL outlives the renderer and surface below even when no
    // window exists.
    const std::shared_ptr<GraphicsLibrary> library = GraphicsLibrary::Acquire(false, error);
    if (!library) return false;
    const int width =
        std::max(1, static_cast<int>(static_cast<float>(engine::Screen::width()) * scale));
    const int height =
        std::max(1, static_cast<int>(static_cast<float>(engine::Screen::height()) * scale));
    // RGBA32 lays the bytes out as R, G, B, A on any machine, the order the PNG writer expects for
    // four channels.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = std::string("cannot make a picture: ") + SDL_GetError();
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    bool written = false;
    if (!renderer) {
        error = std::string("cannot draw a picture: ") + SDL_GetError();
    } else {
        {
            // The inner scope destroys the drawer, and with it the textures it made, before its
            // renderer is destroyed.
            FrameDrawer drawer(renderer, scale);
            drawer.Draw(app);
            // SDL may queue draw calls; presenting carries them out, so the surface holds the
            // finished picture before its pixels are read.
            SDL_RenderPresent(renderer);
        }
        SDL_DestroyRenderer(renderer);
        // The surface was created separately from the renderer, so its pixels remain valid here.
        // The pitch is passed as the row stride because rows may be padded.
        written =
            stbi_write_png(file.c_str(), width, height, 4, surface->pixels, surface->pitch) != 0;
        if (!written) error = "cannot write " + file.string();
    }
    SDL_FreeSurface(surface);
    return written;
}
