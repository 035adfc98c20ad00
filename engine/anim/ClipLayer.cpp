/*
 * Runs the clip states of one layer: a play picks the current state and sets up weight fades, and
 * each Step then moves the playheads and weights. Play calls meet in PlayClip, which reuses or
 * creates the clip's state, turns the others down and raises a silent layer. Step ends a state in
 * one of two ways: StopState rewinds and silences it once it has faded out, while AdvanceTime
 * leaves a finished clip in place with its weight. Frame stamps taken at the start hold new plays
 * and fades still during the frame that began them.
 */
#include "engine/anim/ClipLayer.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/AnimationStatePlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/MathUtil.hpp"

namespace engine {

namespace {

// Playheads this close to the end count as there, so float frame steps leave no sliver frame.
constexpr double kEndTolerance = 1e-5;

// NaN, infinite and negative durations become 0, which the callers treat as no fade.
float Seconds(float value) {
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

}  // namespace

void ClipLayer::SetWeight(float weight) {
    _weight = std::isfinite(weight) ? Clamp01(weight) : 0.0f;
    // A fade left active would overwrite the new weight at the next Step.
    _fade.active = false;
}

void ClipLayer::StartFade(float targetWeight, float duration) {
    const float target = std::isfinite(targetWeight) ? Clamp01(targetWeight) : 0.0f;
    if (!(Seconds(duration) > 0.0f)) {
        SetWeight(target);
        return;
    }
    _fade.Start(_weight, target, duration, Time::frameCount());
}

ClipState* ClipLayer::Play(const ClipCue& cue) {
    return PlayClip(cue.clip, cue.fadeDuration, cue.normalizedStartTime, cue.speed);
}

ClipState* ClipLayer::Play(const AnimationClip* clip, float fadeDuration) {
    return PlayClip(clip, fadeDuration, std::nullopt, std::nullopt);
}

ClipState* ClipLayer::PlayClip(const AnimationClip* clip, float fadeDuration,
                               std::optional<float> normalizedStart, std::optional<float> speed) {
    if (!clip) {
        Log::Warning("Animation player on '" + _player->name() + "': no clip to play on layer " +
                     std::to_string(_index) + ".");
        return nullptr;
    }
    const std::int64_t frame = Time::frameCount();
    ClipState& state = StateFor(*clip);
    // A clip that is still running keeps its playhead unless a start point is given, so replaying
    // one that is fading out brings it back without a restart. A stopped or ended one starts over.
    if (!state._playing || normalizedStart) {
        state._time = 0.0;
        // The time is already 0 here because SetNormalizedTime refuses a non-finite value and
        // leaves the time as it was.
        if (normalizedStart) state.SetNormalizedTime(*normalizedStart);
        state._startFrame = frame;
    }
    state._playing = true;
    state._ended = false;
    if (speed) state.speed = *speed;
    state.OnEnd.Clear();

    const float fade = Seconds(fadeDuration);
    for (auto& other : _states) {
        if (other.get() == &state) continue;
        // A state at weight 0 must be stopped here: a fade from 0 to 0 never becomes active, so
        // Step would not get to stop it.
        if (fade <= 0.0f || other->_weight <= 0.0f)
            StopState(*other);
        else
            other->_fade.Start(other->_weight, 0.0f, fade, frame);
    }
    if (fade <= 0.0f) {
        state._weight = 1.0f;
        state._fade.active = false;
    } else {
        // Fades start from the present weights: with A at 0.6 and B at 0.4, halfway through a fade
        // to C they weigh 0.3, 0.2 and 0.5.
        state._fade.Start(state._weight, 1.0f, fade, frame);
    }
    _current = &state;

    // A silent layer already fading up keeps its own target and duration.
    if (_weight <= 0.0f && !(_fade.active && _fade.to > 0.0f)) {
        if (fade <= 0.0f)
            SetWeight(1.0f);
        else
            _fade.Start(_weight, 1.0f, fade, frame);
    }
    return &state;
}

void ClipLayer::Stop(const AnimationClip* clip) {
    if (ClipState* state = GetState(clip)) StopState(*state);
}

void ClipLayer::Stop() {
    for (auto& state : _states) StopState(*state);
}

bool ClipLayer::IsPlaying(const AnimationClip* clip) const {
    return clip && _current && _current->_clip == clip && _current->_playing;
}

ClipState* ClipLayer::GetState(const AnimationClip* clip) const {
    for (const auto& state : _states)
        if (state->_clip == clip) return state.get();
    return nullptr;
}

ClipState& ClipLayer::StateFor(const AnimationClip& clip) {
    if (ClipState* existing = GetState(&clip)) return *existing;
    // Held by pointer, a state keeps its address when the vector grows, which _current and the
    // pointers handed out by Play rely on.
    _states.push_back(std::unique_ptr<ClipState>(new ClipState(*this, clip)));
    return *_states.back();
}

// Speed is not reset, so a later play that gives none runs at the old one.
void ClipLayer::StopState(ClipState& state) {
    state._playing = false;
    state._ended = false;
    state._time = 0.0;
    state._weight = 0.0f;
    state._fade.active = false;
    if (_current == &state) _current = nullptr;
}

void ClipLayer::Step(double clipDelta, double fadeDelta, std::int64_t frame) {
    _fade.Advance(fadeDelta, frame, _weight);
    // Index loop: an end handler may play clips and so add states.
    for (std::size_t i = 0; i < _states.size(); ++i) {
        // The reference survives an end handler that adds states, since only the pointers move.
        ClipState& state = *_states[i];
        if (state._playing && state._startFrame != frame) AdvanceTime(state, clipDelta);
        // Advance is true only on the step that reaches the target, so a state is stopped once per
        // fade-out.
        if (state._fade.Advance(fadeDelta, frame, state._weight) && state._fade.to <= 0.0f &&
            state._weight <= 0.0f)
            StopState(state);
    }
}

void ClipLayer::AdvanceTime(ClipState& state, double clipDelta) {
    // A non-finite rate would spoil the playhead for good, so it counts as 0.
    const double rate = std::isfinite(state.speed) ? state.speed : 0.0;
    state._time += clipDelta * rate;
    if (state._clip->loop) return;
    const double length = std::max(state._clip->length, 0.0f);
    bool ended = false;
    // The sign of the rate picks the end to test. At length 1, a time of 0.999995 counts as ended
    // and becomes 1. A backward clip started at 0 ends on its first step, so it needs a start
    // point such as 1.
    if (rate > 0.0 && state._time >= length - kEndTolerance) {
        state._time = length;
        ended = true;
    } else if (rate < 0.0 && state._time <= kEndTolerance) {
        state._time = 0.0;
        ended = true;
    }
    if (!ended) return;
    // The flags are set before the events are raised, so a handler that plays this clip again is
    // not undone. The weight stays, which keeps the last pose in the blend.
    state._playing = false;
    state._ended = true;
    // Only the clip the layer plays now tells that it ended; one fading out was replaced.
    if (_current != &state) return;
    state.OnEnd.Raise();
    _player->OnStateEnded.Raise(state);
}

}  // namespace engine
