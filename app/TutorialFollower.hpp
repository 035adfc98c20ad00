#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Application;
class RectTransform;
}  // namespace engine
class FtueSequence;
class TouchDriver;

// Follows a running tutorial lesson the way a new player does, through the input only: it taps
// the dialogue's button once the text is typed, taps the highlighted button's copy, and drags
// what the hand drags, pressing where the hand starts and letting go where it ends.
class TutorialFollower {
public:
    // Game seconds the finger rests where the hand ends, so the item catches up before the drop.
    static constexpr float kDropRestSeconds = 0.6f;
    // A gesture still asked for this long after the last drag (the drop was refused): again.
    static constexpr float kRetrySeconds = 2.5f;

    TutorialFollower(engine::Application& app, TouchDriver& touch);

    // A lesson of the active scene runs (or waits for the overlay).
    bool LessonRunning() const;
    // One decision while a lesson runs: true when it touched the screen.
    bool Step();
    int taps() const { return _taps; }
    int drags() const { return _drags; }

private:
    engine::Application& _app;
    TouchDriver& _touch;
    int _taps = 0;
    int _drags = 0;
    float _lastDragAt = -1.0e9f;
    engine::Vector3 _lastFrom;
    engine::Vector3 _lastTo;
    // The focused button last tapped, and when: a tap on a card toggles it, so the same focus is
    // tapped again only when the lesson has not moved on for a while.
    engine::Ref<engine::RectTransform> _focusTapped;
    float _focusTappedAt = -1.0e9f;
    // Scratch of LessonRunning, kept so that asking allocates nothing once warm.
    mutable std::vector<FtueSequence*> _sequences;
};
