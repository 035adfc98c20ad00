#pragma once

#include <cstdint>

namespace engine {

// The frame clock. The host's step drives it (Application::Step), never the wall clock, so a
// run is reproducible from its step and seed. "Unscaled" time is that host clock; scaled time
// runs at TimeScale and stops at 0.
class Time {
public:
    static float deltaTime() { return _deltaTime; }
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    // Scaled seconds since the application started.
    static float time() { return static_cast<float>(_elapsed); }
    static float unscaledTime() { return static_cast<float>(_unscaledElapsed); }
    static double timePrecise() { return _elapsed; }
    static double unscaledTimePrecise() { return _unscaledElapsed; }
    static float timeScale() { return _timeScale; }
    // Negative scales are refused (logged); the scale stays as it was.
    static void SetTimeScale(float scale);
    static std::int64_t frameCount() { return _frameCount; }

private:
    friend class Application;
    static void Reset();
    static void BeginFrame(float unscaledStep);

    static inline float _deltaTime = 0.0f;
    static inline float _unscaledDeltaTime = 0.0f;
    static inline double _elapsed = 0.0;
    static inline double _unscaledElapsed = 0.0;
    static inline float _timeScale = 1.0f;
    static inline std::int64_t _frameCount = 0;
};

}  // namespace engine
