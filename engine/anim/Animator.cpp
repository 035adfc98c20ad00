/*
 * Runs one state machine per layer of a controller: SetController resolves names to indices, the
 * setters write parameter values, and Step advances the clocks and takes transitions. Parameter
 * values are shared by all layers, while each layer has its own current state and, during a fade,
 * a next state; index -1 means none. Play and CrossFade bypass the conditions but end in the same
 * Enter and BeginFade that transitions use. The runner steps the component while it is enabled,
 * and nothing moves until a controller is set.
 */
#include "engine/anim/Animator.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/AnimationRunner.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/MathUtil.hpp"

namespace engine {

namespace {

// Times this close to a limit count as reached, so float frame steps leave no sliver frame.
constexpr double kTolerance = 1e-5;

const char* KindName(AnimatorParamKind kind) {
    switch (kind) {
        case AnimatorParamKind::Float:
            return "float";
        case AnimatorParamKind::Int:
            return "int";
        case AnimatorParamKind::Bool:
            return "bool";
        case AnimatorParamKind::Trigger:
            return "trigger";
    }
    return "?";
}

// Negative, NaN and infinite rates become 0, so state times and fades can stand still but not run
// backwards.
double Rate(float value) {
    return std::isfinite(value) && value > 0.0f ? value : 0.0;
}

}  // namespace

void Animator::OnEnable() {
    _runner = &Application::Current().GetSystem<AnimationRunner>();
    _runner->Add(*this);
}

void Animator::OnDisable() {
    if (_runner) _runner->Remove(*this);
    _runner = nullptr;
}

// Discards all parameter values, layer states and running fades, then rebuilds them from the
// controller's defaults; null leaves the animator empty. The controller is kept by pointer and
// read on later steps, so it must stay alive, with its parameters, layers and states in the same
// order, for as long as it is set.
void Animator::SetController(const AnimatorController* controller) {
    _controller = controller;
    _values.clear();
    _layers.clear();
    if (!controller) return;

    _values.reserve(controller->parameters.size());
    // Values are stored in the controller's parameter order, so one index serves both lists.
    for (const auto& param : controller->parameters)
        _values.push_back({param.defaultFloat, param.defaultInt, param.defaultBool});

    const std::int64_t frame = Time::frameCount();
    _layers.resize(controller->layers.size());
    for (std::size_t l = 0; l < controller->layers.size(); ++l) {
        const AnimatorLayerDef& def = controller->layers[l];
        const int layer = static_cast<int>(l);
        LayerRun& run = _layers[l];
        // The base layer starts at full weight whatever its definition says; the other layers have
        // their default clamped to 0 to 1.
        run.weight = l == 0 ? 1.0f : Clamp01(def.defaultWeight);

        // Without a named default the first state is used, and -1 marks a layer that has no
        // states. An unknown name is logged below and falls back in the same way.
        int start = def.defaultState.empty() ? (def.states.empty() ? -1 : 0)
                                             : controller->FindState(layer, def.defaultState);
        if (start < 0 && !def.defaultState.empty()) {
            Log::Warning("Animator on '" + name() + "': layer '" + def.name +
                         "' has no default state '" + def.defaultState + "'.");
            start = def.states.empty() ? -1 : 0;
        }
        if (start >= 0) Enter(layer, start, 0.0f, frame);

        for (const auto& t : def.transitions) {
            const std::string where = "Animator on '" + name() + "': transition '" + t.from +
                                      "' -> '" + t.to + "' of layer '" + def.name + "'";
            // An empty source is stored as -1 and matches whichever state is current, so the check
            // below must tell it apart from a name that was not found.
            const int from = t.from.empty() ? -1 : controller->FindState(layer, t.from);
            const int to = controller->FindState(layer, t.to);
            if ((!t.from.empty() && from < 0) || to < 0) {
                Log::Warning(where + " names an unknown state; left out.");
                continue;
            }
            // With no condition and no exit time, nothing would hold the transition back and it
            // would fire as soon as its source state was current.
            if (t.conditions.empty() && !t.hasExitTime) {
                Log::Warning(where + " has neither a condition nor an exit time; left out.");
                continue;
            }
            Transition resolved{from, to, t.hasExitTime, t.exitTime, std::max(t.duration, 0.0f),
                                {}};
            // One unknown parameter drops the whole transition; leaving out just that condition
            // would let it fire more easily than it was defined to.
            bool valid = true;
            for (const auto& c : t.conditions) {
                const int param = controller->FindParameter(c.parameter);
                if (param < 0) {
                    Log::Warning(where + " tests an unknown parameter '" + c.parameter +
                                 "'; left out.");
                    valid = false;
                    break;
                }
                resolved.conditions.push_back({param, c.test, c.threshold});
            }
            if (valid) run.transitions.push_back(std::move(resolved));
        }
    }
}

// Shared check behind the parameter accessors: returns the parameter's index, or -1 after a
// warning if there is no controller, no such name or a different kind. Setters then change nothing
// and getters return 0 or false. allowTrigger also accepts a trigger where another kind was asked
// for, which GetBool uses to read one without clearing it.
int Animator::Param(std::string_view parameter, AnimatorParamKind kind, bool allowTrigger) const {
    if (!_controller) {
        Log::Warning("Animator on '" + name() + "' has no controller.");
        return -1;
    }
    const int index = _controller->FindParameter(parameter);
    if (index < 0) {
        Log::Warning("Animator on '" + name() + "': no parameter '" + std::string(parameter) +
                     "'.");
        return -1;
    }
    const AnimatorParamKind actual = _controller->parameters[static_cast<std::size_t>(index)].kind;
    if (actual != kind && !(allowTrigger && actual == AnimatorParamKind::Trigger)) {
        Log::Warning("Animator on '" + name() + "': parameter '" + std::string(parameter) +
                     "' is " + KindName(actual) + ", not " + KindName(kind) + ".");
        return -1;
    }
    return index;
}

bool Animator::HasParameter(std::string_view parameter) const {
    return _controller && _controller->FindParameter(parameter) >= 0;
}

void Animator::SetFloat(std::string_view parameter, float value) {
    if (const int i = Param(parameter, AnimatorParamKind::Float); i >= 0)
        _values[static_cast<std::size_t>(i)].f = value;
}

float Animator::GetFloat(std::string_view parameter) const {
    const int i = Param(parameter, AnimatorParamKind::Float);
    return i >= 0 ? _values[static_cast<std::size_t>(i)].f : 0.0f;
}

void Animator::SetInteger(std::string_view parameter, int value) {
    if (const int i = Param(parameter, AnimatorParamKind::Int); i >= 0)
        _values[static_cast<std::size_t>(i)].i = value;
}

int Animator::GetInteger(std::string_view parameter) const {
    const int i = Param(parameter, AnimatorParamKind::Int);
    return i >= 0 ? _values[static_cast<std::size_t>(i)].i : 0;
}

void Animator::SetBool(std::string_view parameter, bool value) {
    if (const int i = Param(parameter, AnimatorParamKind::Bool); i >= 0)
        _values[static_cast<std::size_t>(i)].b = value;
}

bool Animator::GetBool(std::string_view parameter) const {
    const int i = Param(parameter, AnimatorParamKind::Bool, true);
    return i >= 0 && _values[static_cast<std::size_t>(i)].b;
}

void Animator::SetTrigger(std::string_view parameter) {
    if (const int i = Param(parameter, AnimatorParamKind::Trigger); i >= 0)
        _values[static_cast<std::size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view parameter) {
    if (const int i = Param(parameter, AnimatorParamKind::Trigger); i >= 0)
        _values[static_cast<std::size_t>(i)].b = false;
}

bool Animator::CheckLayer(int layer) const {
    if (layer >= 0 && layer < layerCount()) return true;
    Log::Warning("Animator on '" + name() + "': no layer " + std::to_string(layer) + ".");
    return false;
}

// Does no range check: callers must pass a valid layer and a state index that is not -1.
const AnimatorStateDef& Animator::StateAt(int layer, int state) const {
    return _controller->layers[static_cast<std::size_t>(layer)]
        .states[static_cast<std::size_t>(state)];
}

// The result is not wrapped or capped: a state of length 2 at time 5 gives 2.5. A state without
// length counts as complete, at 1.
double Animator::Normalized(int layer, int state, double time) const {
    const float length = StateAt(layer, state).length;
    return length > 0.0f ? time / length : 1.0;
}

// Cuts straight to a state and drops any running fade. The start point is a fraction of the
// length, so 0.5 in a state of length 2 starts at time 1. The recorded frame stops Step from
// moving the state in the frame it was entered.
void Animator::Enter(int layer, int state, float normalizedTime, std::int64_t frame) {
    LayerRun& run = _layers[static_cast<std::size_t>(layer)];
    run.current = state;
    run.time = static_cast<double>(normalizedTime) * std::max(StateAt(layer, state).length, 0.0f);
    run.startFrame = frame;
    run.next = -1;
}

void Animator::BeginFade(int layer, int state, float duration, float normalizedTime,
                         std::int64_t frame) {
    LayerRun& run = _layers[static_cast<std::size_t>(layer)];
    if (run.next >= 0) {  // jump the running fade to its end
        run.current = run.next;
        run.time = run.nextTime;
        // The start frame moves along with the time, so a state that began in this same frame
        // still waits for the next one.
        run.startFrame = run.nextStartFrame;
        run.next = -1;
    }
    // A fade needs a positive duration and a state to fade from; otherwise, and for a NaN
    // duration, the change is an immediate cut.
    if (!(duration > 0.0f) || run.current < 0) {
        Enter(layer, state, normalizedTime, frame);
        return;
    }
    // A fade to the state that is already current is dropped and its time runs on, whereas the cut
    // above restarts it.
    if (state == run.current) return;
    run.next = state;
    run.nextTime =
        static_cast<double>(normalizedTime) * std::max(StateAt(layer, state).length, 0.0f);
    run.nextStartFrame = frame;
    run.fadeDuration = duration;
    run.fadeElapsed = 0.0;
}

// Restarts the state even when it is already current, unlike CrossFade. A non-finite start point
// counts as 0.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!_controller) {
        Log::Warning("Animator on '" + name() + "' has no controller.");
        return;
    }
    if (!CheckLayer(layer)) return;
    const int state = _controller->FindState(layer, stateName);
    if (state < 0) {
        Log::Warning("Animator on '" + name() + "': no state '" + std::string(stateName) +
                     "' in layer " + std::to_string(layer) + ".");
        return;
    }
    Enter(layer, state, std::isfinite(normalizedTime) ? normalizedTime : 0.0f, Time::frameCount());
}

void Animator::CrossFade(std::string_view stateName, float fadeDuration, int layer,
                         float normalizedTime) {
    if (!_controller) {
        Log::Warning("Animator on '" + name() + "' has no controller.");
        return;
    }
    if (!CheckLayer(layer)) return;
    const int state = _controller->FindState(layer, stateName);
    if (state < 0) {
        Log::Warning("Animator on '" + name() + "': no state '" + std::string(stateName) +
                     "' in layer " + std::to_string(layer) + ".");
        return;
    }
    const LayerRun& run = _layers[static_cast<std::size_t>(layer)];
    // During a fade the target is what counts. While A fades to B, asking for B changes nothing,
    // but asking for A jumps to B and fades from there to a newly started A.
    if (run.next >= 0 ? run.next == state : run.current == state) return;
    const float fade = std::isfinite(fadeDuration) ? fadeDuration : 0.0f;
    BeginFade(layer, state, fade, std::isfinite(normalizedTime) ? normalizedTime : 0.0f,
              Time::frameCount());
}

float Animator::GetLayerWeight(int layer) const {
    return CheckLayer(layer) ? _layers[static_cast<std::size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (CheckLayer(layer))
        _layers[static_cast<std::size_t>(layer)].weight =
            std::isfinite(weight) ? Clamp01(weight) : 0.0f;
}

AnimatorPlayback Animator::Playback(int layer, int state, double time) const {
    if (state < 0) return {};
    return {&StateAt(layer, state), static_cast<float>(time),
            static_cast<float>(Normalized(layer, state, time))};
}

AnimatorPlayback Animator::GetCurrentPlayback(int layer) const {
    if (!CheckLayer(layer)) return {};
    const LayerRun& run = _layers[static_cast<std::size_t>(layer)];
    return Playback(layer, run.current, run.time);
}

AnimatorPlayback Animator::GetNextPlayback(int layer) const {
    if (!CheckLayer(layer)) return {};
    const LayerRun& run = _layers[static_cast<std::size_t>(layer)];
    return Playback(layer, run.next, run.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return CheckLayer(layer) && _layers[static_cast<std::size_t>(layer)].next >= 0;
}

// Returns 0 when no fade is running. A fade of 0.25 with 0.1 elapsed gives 0.4.
float Animator::transitionProgress(int layer) const {
    if (!CheckLayer(layer)) return 0.0f;
    const LayerRun& run = _layers[static_cast<std::size_t>(layer)];
    if (run.next < 0 || !(run.fadeDuration > 0.0)) return 0.0f;
    return static_cast<float>(std::min(run.fadeElapsed / run.fadeDuration, 1.0));
}

// A test that does not suit the parameter's kind is false, even in its negated form: IsFalse fails
// on a number, and NotEqualTo fails on a float.
bool Animator::Holds(const Condition& condition) const {
    const Value& value = _values[static_cast<std::size_t>(condition.parameter)];
    const AnimatorParamKind kind =
        _controller->parameters[static_cast<std::size_t>(condition.parameter)].kind;
    const bool numeric = kind == AnimatorParamKind::Float || kind == AnimatorParamKind::Int;
    const float number = kind == AnimatorParamKind::Int ? static_cast<float>(value.i) : value.f;
    switch (condition.test) {
        case AnimatorTest::IsTrue:
            return !numeric && value.b;
        case AnimatorTest::IsFalse:
            return !numeric && !value.b;
        case AnimatorTest::Above:
            return numeric && number > condition.threshold;
        case AnimatorTest::Below:
            return numeric && number < condition.threshold;
        case AnimatorTest::EqualTo:
            // The threshold is a float, so it is rounded to the nearest whole number first: 2.6
            // compares as 3.
            return kind == AnimatorParamKind::Int &&
                   value.i == static_cast<int>(std::lround(condition.threshold));
        case AnimatorTest::NotEqualTo:
            return kind == AnimatorParamKind::Int &&
                   value.i != static_cast<int>(std::lround(condition.threshold));
    }
    return false;
}

// Takes at most one transition per call, the first in definition order that passes, so that order
// is the priority.
void Animator::TakeTransitions(int layer, std::int64_t frame) {
    LayerRun& run = _layers[static_cast<std::size_t>(layer)];
    for (const Transition& t : run.transitions) {
        // A transition with a source needs that state to be current; one from any state is skipped
        // while its target is current, or it could restart that state on every step.
        if (t.from >= 0 ? t.from != run.current : t.to == run.current) continue;
        // An exit time of 0.75 in a state of length 2 is reached at time 1.5 and stays reached,
        // because time is not wrapped; the conditions may come true later.
        if (t.hasExitTime &&
            Normalized(layer, run.current, run.time) < static_cast<double>(t.exitTime) - kTolerance)
            continue;
        const bool holds = std::all_of(t.conditions.begin(), t.conditions.end(),
                                       [this](const Condition& c) { return Holds(c); });
        if (!holds) continue;
        // Triggers are used up only once every condition holds, so a partly met transition leaves
        // them set. The values are shared, so layers handled later in this step no longer see the
        // trigger.
        for (const Condition& c : t.conditions)
            if (_controller->parameters[static_cast<std::size_t>(c.parameter)].kind ==
                AnimatorParamKind::Trigger)
                _values[static_cast<std::size_t>(c.parameter)].b = false;
        BeginFade(layer, t.to, t.duration, 0.0f, frame);
        return;
    }
}

void Animator::Step() {
    if (!_controller) return;
    // The animator's speed scales fades as well as states: at speed 2, a fade of 0.25 takes 0.125
    // seconds of clock time.
    const double clock =
        (unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * Rate(speed);
    const std::int64_t frame = Time::frameCount();
    for (int l = 0; l < layerCount(); ++l) {
        LayerRun& run = _layers[static_cast<std::size_t>(l)];
        if (run.current < 0) continue;
        if (run.startFrame != frame) run.time += clock * Rate(StateAt(l, run.current).speed);
        // Both states advance during a fade, each at its own speed, while the fade itself ignores
        // state speeds.
        if (run.next >= 0 && run.nextStartFrame != frame) {
            run.nextTime += clock * Rate(StateAt(l, run.next).speed);
            run.fadeElapsed += clock;
            if (run.fadeElapsed >= run.fadeDuration - kTolerance) {
                // The target keeps the time it gathered during the fade instead of starting over.
                run.current = run.next;
                run.time = run.nextTime;
                run.startFrame = run.nextStartFrame;
                run.next = -1;
            }
        }
        // Transitions wait while a fade runs, but one that ended just above allows the new current
        // state to be tested in this same step.
        if (run.next < 0) TakeTransitions(l, frame);
    }
}

}  // namespace engine
