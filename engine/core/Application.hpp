#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameLoop.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine {

// The points in a frame where engine systems (physics, routines, tweens, input) step.
enum class FramePhase { Input, Physics, Routines, Tweens, EndOfFrame, Count };

// An engine-wide service that steps at some phases of every frame. Systems are made on first
// use through Application::GetSystem and live as long as the application.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Step(FramePhase phase) = 0;
};

// Screen state the game reads and sets; the host decides the real size.
class Screen {
public:
    static constexpr int kNeverSleep = -1;
    static int width() { return _width; }
    static int height() { return _height; }
    static float dpi() { return _dpi; }
    static int sleepTimeout() { return _sleepTimeout; }
    static void SetSize(int width, int height) {
        _width = width;
        _height = height;
    }
    static void SetDpi(float dpi) { _dpi = dpi; }
    static void SetSleepTimeout(int timeout) { _sleepTimeout = timeout; }

private:
    friend class Application;
    static inline int _width = 1080;
    static inline int _height = 1920;
    static inline float _dpi = 440.0f;
    static inline int _sleepTimeout = 0;
};

// The frame loop, driven by the host's step. One application exists at a time.
//
// One frame, in this order:
//   1. input (FramePhase::Input);
//   2. a scene load asked for earlier completes (objects created and enabled, then the
//      scene-loaded event);
//   3. start steps of components that have not started, by execution order then creation
//      order (components enabled by a start step start in the same pass);
//   4. physics with its contacts (FramePhase::Physics);
//   5. OnUpdate of started, enabled components, by execution order then creation order;
//   6. resumed routines (FramePhase::Routines);
//   7. tweens and delayed calls (FramePhase::Tweens);
//   8. OnLateUpdate, in the same order as updates;
//   9. routines waiting for the end of the frame (FramePhase::EndOfFrame);
//  10. destruction of what was destroyed during the frame or came due.
// A component made during a frame is created and enabled at once, starts at the next frame's
// start step and updates from then on.
class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();
    static bool HasCurrent() { return _current != nullptr; }

    SceneManager& scenes() { return *_scenes; }
    FrameLoop& frameLoop() { return _loop; }

    // Runs one frame of `unscaledDelta` seconds of host time.
    void Step(float unscaledDelta);
    // Runs frames of frameStep() until `seconds` of host time have passed (the last frame takes
    // the remainder).
    void Advance(float seconds);
    // Runs `count` frames of frameStep().
    void StepFrames(int count);
    float frameStep() const { return _frameStep; }
    void SetFrameStep(float seconds);

    int targetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond);

    // Web addresses are recorded (and logged) instead of opening a browser.
    void OpenURL(std::string_view url);
    const std::vector<std::string>& openedUrls() const { return _openedUrls; }
    void Quit();
    bool quitRequested() const { return _quitRequested; }

    template <class S>
    S& GetSystem() {
        // Asked for many times a frame: a table by a small id per system type, not a search by
        // type name.
        const std::uint32_t id = SystemIdOf<S>();
        if (id < _systemsById.size() && _systemsById[id]) return static_cast<S&>(*_systemsById[id]);
        auto system = std::make_unique<S>(*this);
        S& result = *system;
        _systems.push_back(std::move(system));
        if (id >= _systemsById.size()) _systemsById.resize(id + 1, nullptr);
        _systemsById[id] = &result;
        return result;
    }
    // Systems call this from their constructor for each phase they step at.
    void AddPhaseHandler(FramePhase phase, FrameSystem& system);

private:
    // A dense id for each system type, given on first use, the same in every application.
    template <class S>
    static std::uint32_t SystemIdOf() {
        static const std::uint32_t id = NextSystemId();
        return id;
    }
    static std::uint32_t NextSystemId();

    void RunPhase(FramePhase phase);

    static inline Application* _current = nullptr;

    FrameLoop _loop;
    std::unique_ptr<SceneManager> _scenes;
    std::vector<std::unique_ptr<FrameSystem>> _systems;  // in creation order
    std::vector<FrameSystem*> _systemsById;              // [SystemIdOf<S>()], null if not made
    std::vector<FrameSystem*> _phaseHandlers[static_cast<int>(FramePhase::Count)];
    float _frameStep = 1.0f / 60.0f;
    int _targetFrameRate = -1;
    std::vector<std::string> _openedUrls;
    bool _quitRequested = false;
    bool _inFrame = false;
};

}  // namespace engine
