/*
 * Plays a tutorial lesson by itself, turning what the lesson shows on screen into taps and drags
 * on the touch driver it is given. LessonRunning tells whether a sequence of the active scene is
 * running; Step makes at most one decision per call, in a fixed order: highlighted copy, dialogue
 * button, focused button, hand gesture. A source that offers no point to tap gives way to the
 * next. Step only queues a gesture, so the driver has to be fed frame by frame before Step can
 * decide again.
 */
#include "app/TutorialFollower.hpp"

#include <cmath>
#include <vector>

#include "app/TouchDriver.hpp"
#include "board/DraggableItem.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "tutorial/DialogueView.hpp"
#include "tutorial/FocusedMaskView.hpp"
#include "tutorial/FtueSequence.hpp"
#include "tutorial/FtueStep.hpp"
#include "tutorial/FtueStepGesture.hpp"
#include "tutorial/FtueStepGestureGrid.hpp"
#include "tutorial/FtueStepGestureGridToGrid.hpp"
#include "tutorial/FtueStepGestureMerge.hpp"
#include "tutorial/GestureView.hpp"

namespace {

// Rounds up, so a wait is not cut short: 0.25 s at 0.1 s a frame is 2.5, hence 3 frames. frameStep
// must be above zero.
int Frames(float seconds, float frameStep) {
    return static_cast<int>(std::ceil(seconds / frameStep));
}

template <class T>
bool AnyRunning(const engine::Scene& scene) {
    std::vector<T*> steps;
    scene.FindComponents<T>(steps, false);
    for (const T* step : steps)
        if (step->IsRunning()) return true;
    return false;
}

}  // namespace

TutorialFollower::TutorialFollower(engine::Application& app, TouchDriver& touch)
    : _app(app), _touch(touch) {}

bool TutorialFollower::LessonRunning() const {
    const engine::Scene* scene = _app.scenes().activeScene();
    if (!scene) return false;
    _sequences.clear();
    scene->FindComponents<FtueSequence>(_sequences, false);
    for (const FtueSequence* sequence : _sequences)
        if (sequence->IsRunning()) return true;
    return false;
}

bool TutorialFollower::Step() {
    if (_touch.Busy() || _touch.Holding()) return false;
    const engine::Scene* scene = _app.scenes().activeScene();
    if (!scene) return false;
    auto* mask = scene->FindComponent<FocusedMaskView>(false);
    if (mask) {
        if (engine::RectTransform* copy = mask->HighlightedRect())
            if (auto* button = copy->GetComponent<engine::Button>())
                if (auto point = screen_targets::TapPointOf(*button)) {
                    if (!_touch.Tap(*point)) return false;
                    ++_taps;
                    return true;
                }
        if (DialogueView* dialogue = mask->dialogueView.Get();
            dialogue && dialogue->WaitsForAcknowledgement() && dialogue->button)
            if (auto point = screen_targets::TapPointOf(*dialogue->button)) {
                if (!_touch.Tap(*point)) return false;
                ++_taps;
                return true;
            }
        // A hand lesson's focus: the button under the hand, once the hole has reached it (until
        // then the dim layer takes the tap, and no point is offered).
        engine::RectTransform* focused = mask->CurrentFocusedTarget();
        // Once the focus moves on or is gone, the last tap is forgotten, so a new focus is tapped
        // without waiting.
        if (focused != _focusTapped.Get()) _focusTapped = nullptr;
        const float now = engine::Time::unscaledTime();
        // The same focus tapped at 10.0 s is tapped again from 12.5 s on.
        const bool again = !_focusTapped || now - _focusTappedAt >= kRetrySeconds;
        if (focused && again)
            if (auto* button = focused->GetComponent<engine::Button>())
                if (auto point = screen_targets::TapPointOf(*button)) {
                    if (!_touch.Tap(*point)) return false;
                    _focusTapped = focused;
                    _focusTappedAt = now;
                    ++_taps;
                    return true;
                }
    }
    auto* gesture = scene->FindComponent<GestureView>(false);
    const engine::Camera* camera = engine::Camera::main();
    if (!gesture || !camera) return false;
    const float now = engine::Time::unscaledTime();
    engine::Vector3 from = gesture->FromWorld();
    engine::Vector3 to = gesture->ToWorld();
    if (!gesture->IsShowing()) {
        // A drop that was refused leaves the hand hidden: the step still asks for the move.
        const bool asked = AnyRunning<FtueStepGesture>(*scene) ||
                           AnyRunning<FtueStepGestureGrid>(*scene) ||
                           AnyRunning<FtueStepGestureGridToGrid>(*scene) ||
                           AnyRunning<FtueStepGestureMerge>(*scene);
        // With the hand hidden, the remembered ends of the last drag are replayed; a drag queued
        // at 20 s is not repeated this way before 22.5 s.
        if (!asked || now - _lastDragAt < kRetrySeconds) return false;
        from = _lastFrom;
        to = _lastTo;
    }
    const auto start = screen_targets::WorldToScreen(*camera, from);
    const auto end = screen_targets::WorldToScreen(*camera, to);
    if (!start || !end) return false;
    const float step = _app.frameStep();
    // The finger rests three frames longer than TapThreshold lasts, so the move starts after that
    // time has passed: a threshold of 0.25 s at 0.1 s a frame would give 3 + 3 = 6.
    const int hold = Frames(DraggableItem::TapThreshold, step) + 3;
    if (!_touch.Drag(*start, *end, hold, 12, Frames(kDropRestSeconds, step))) return false;
    // Recorded only after the driver took the drag, so a refusal neither restarts the retry delay
    // nor replaces the ends to replay.
    _lastDragAt = now;
    _lastFrom = from;
    _lastTo = to;
    ++_drags;
    return true;
}
