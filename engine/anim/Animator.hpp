#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class AnimationRunner;

// Where a layer's state stands.
struct AnimatorPlayback {
    const AnimatorStateDef* state = nullptr;
    // Seconds in the state (scaled by the animator's and the state's speed).
    float time = 0.0f;
    // time / length; it keeps growing past 1. A zero-length state reads 1.
    float normalizedTime = 0.0f;

    bool IsName(std::string_view name) const { return state && state->name == name; }
    explicit operator bool() const { return state != nullptr; }
};

// The engine's animator: runs an AnimatorController's layers of states, with parameters that its
// transitions test, direct plays and cross-fades.
//
// Timing (stepped by AnimationRunner at FramePhase::Tweens, before the animation-state players):
// - The clock is the frame's scaled time (unscaled with unscaledTime) times `speed`; a time scale
//   of 0 holds it. A state's time runs at the clock times the state's speed; cross-fades run at
//   the clock.
// - A state entered during frame N (by Play, CrossFade, a transition or the controller being set)
//   first moves at frame N+1. A cross-fade of d seconds begun during frame N ends at the step
//   where d seconds of clock have passed since: the destination then becomes the current state.
//   During it, the source is the current state and the destination the next one.
// - After moving, a layer that is not cross-fading takes the first of its transitions (in the
//   controller's order) whose conditions hold.
// - A disabled animator keeps its state but does not move.
class Animator : public Component {
public:
    float speed = 1.0f;
    bool unscaledTime = false;

    const AnimatorController* controller() const { return _controller; }
    // Runs a controller (null for none): parameters take their defaults and each layer enters its
    // default state at time 0. Transitions naming unknown states or parameters are logged and
    // left out.
    void SetController(const AnimatorController* controller);
    // Back to the defaults of the current controller.
    void Rebind() { SetController(_controller); }

    // Parameters: unknown names, a missing controller or the wrong kind are logged; the setter
    // then does nothing and the getter gives 0 or false.
    bool HasParameter(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    // Reads bools and triggers.
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Enters a state at once at normalizedTime, ending a cross-fade of that layer. An unknown
    // state or layer is logged and nothing changes.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
    // Cross-fades to a state over fadeDuration seconds (at once for 0), the destination starting
    // at normalizedTime. A cross-fade that is already running jumps to its end first. Fading to the
    // state already current (or already the destination) does nothing.
    void CrossFade(std::string_view stateName, float fadeDuration, int layer = 0,
                   float normalizedTime = 0.0f);

    int layerCount() const { return static_cast<int>(_layers.size()); }
    float GetLayerWeight(int layer) const;
    // Clamped to 0..1.
    void SetLayerWeight(int layer, float weight);
    AnimatorPlayback GetCurrentPlayback(int layer = 0) const;
    // The destination of the running cross-fade; empty when none.
    AnimatorPlayback GetNextPlayback(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    // 0..1 through the running cross-fade; 0 when none.
    float transitionProgress(int layer = 0) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationRunner;

    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Condition {
        int parameter;
        AnimatorTest test;
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        bool hasExitTime;
        float exitTime;
        float duration;
        std::vector<Condition> conditions;
    };
    struct LayerRun {
        int current = -1;
        double time = 0.0;
        std::int64_t startFrame = -1;
        int next = -1;
        double nextTime = 0.0;
        std::int64_t nextStartFrame = -1;
        double fadeDuration = 0.0;
        double fadeElapsed = 0.0;
        float weight = 0.0f;
        std::vector<Transition> transitions;
    };

    void Step();
    int Param(std::string_view name, AnimatorParamKind kind, bool allowTrigger = false) const;
    bool CheckLayer(int layer) const;
    const AnimatorStateDef& StateAt(int layer, int state) const;
    double Normalized(int layer, int state, double time) const;
    void Enter(int layer, int state, float normalizedTime, std::int64_t frame);
    void BeginFade(int layer, int state, float duration, float normalizedTime, std::int64_t frame);
    bool Holds(const Condition& condition) const;
    void TakeTransitions(int layer, std::int64_t frame);
    AnimatorPlayback Playback(int layer, int state, double time) const;

    const AnimatorController* _controller = nullptr;
    std::vector<Value> _values;
    std::vector<LayerRun> _layers;
    AnimationRunner* _runner = nullptr;
};

}  // namespace engine
