#pragma once

#include <array>
#include <optional>

#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Button;
class Camera;
class RectTransform;
}  // namespace engine

// One finger on the screen, fed to engine::Input a frame at a time: a gesture is a short script
// of presses, moves, waits and a release, played one step per frame before the frame runs, the
// way a real touch arrives.
class TouchDriver {
public:
    static constexpr int kFingerId = 0;
    // Frames a tap is held before it lifts (a click needs a press and a release, no drag).
    static constexpr int kTapHoldFrames = 2;

    // Taps at a screen point. False (and nothing queued) while a gesture is still playing.
    bool Tap(engine::Vector2 point);
    // Presses at `from`, holds still for holdFrames, moves in moveFrames even steps to `to`,
    // rests there settleFrames, then releases. False while a gesture is still playing.
    bool Drag(engine::Vector2 from, engine::Vector2 to, int holdFrames, int moveFrames,
              int settleFrames);

    // The same without the release: the finger stays on `to` until Release, for an item that
    // takes its time to follow.
    bool DragAndHold(engine::Vector2 from, engine::Vector2 to, int holdFrames, int moveFrames);
    // The finger rests at the end of a DragAndHold.
    bool Holding() const { return _down && !Busy(); }
    // Lifts a resting finger at the next frame.
    void Release();
    // Moves a resting finger to `to` at the next frame, where it rests again. False when no
    // finger rests.
    bool MoveHeld(engine::Vector2 to);

    // Feeds this frame's step; call once before every application step.
    void BeforeFrame();
    // A gesture is still playing.
    bool Busy() const { return _next < _count; }
    // Lifts a held finger at once and drops the rest of the gesture.
    void Cancel();
    int gesturesPlayed() const { return _gesturesPlayed; }

private:
    enum class Kind { Press, Move, Wait, Release };
    struct Step {
        Kind kind = Kind::Wait;
        engine::Vector2 point;
    };
    static constexpr int kMaxSteps = 256;

    bool Begin();
    void PushDrag(engine::Vector2 from, engine::Vector2 to, int holdFrames, int moveFrames);
    void Push(Kind kind, engine::Vector2 point);

    std::array<Step, kMaxSteps> _steps{};
    int _count = 0;
    int _next = 0;
    bool _down = false;
    engine::Vector2 _holdAt;
    int _gesturesPlayed = 0;
};

// Where things are on the screen, and whether a finger there would reach them.
namespace screen_targets {

// The centre of a user-interface rectangle in screen pixels.
engine::Vector2 CentreOf(engine::RectTransform& rect);
// A world point through a camera; nullopt behind it.
std::optional<engine::Vector2> WorldToScreen(const engine::Camera& camera, engine::Vector3 world);
// The screen is there: inside its size.
bool OnScreen(engine::Vector2 point);
// The button can take a click and is the front-most thing under its own centre (what a finger
// tapping it would hit); the point to tap, or nullopt.
std::optional<engine::Vector2> TapPointOf(engine::Button& button);

}  // namespace screen_targets
