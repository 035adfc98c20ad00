#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/ClipState.hpp"

namespace engine {

class AnimationStatePlayer;

// One layer of an AnimationStatePlayer: a blend of clip states, one of them current (the one last
// played), over the body parts of its mask (the whole body without one), weighed into the layers
// below by its own weight.
//
// Playing a clip with a fade moves its state's weight to 1 and every other state's weight to 0
// over the fade, each from where it is; a state faded out to 0 stops. Without a fade the clip
// takes the layer at once and the others stop. A stopped state rewinds to 0, so the next play
// starts it from the beginning. Playing onto a layer whose weight is 0 also brings the layer's
// weight to 1 over the same fade. Fades run on the player's clock, whatever the clips' speeds.
class ClipLayer {
public:
    ClipLayer(const ClipLayer&) = delete;
    ClipLayer& operator=(const ClipLayer&) = delete;

    int index() const { return _index; }
    AnimationStatePlayer& player() const { return *_player; }

    const BodyMask* mask() const { return _mask; }
    void SetMask(const BodyMask* mask) { _mask = mask; }

    float weight() const { return _weight; }
    float targetWeight() const { return _fade.active ? _fade.to : _weight; }
    bool isFading() const { return _fade.active; }
    // Sets the weight at once (clamped to 0..1), ending a fade.
    void SetWeight(float weight);
    // Moves the weight to target (clamped to 0..1) over duration seconds; at once for 0.
    void StartFade(float targetWeight, float duration);

    // Plays the cue's clip with its fade, speed and start point. Null (logged) without a clip.
    ClipState* Play(const ClipCue& cue);
    // Plays a clip with a fade, keeping its state's speed (1 for a clip never played here).
    ClipState* Play(const AnimationClip* clip, float fadeDuration = 0.0f);
    // Stops the clip's state at once (no end notice); the layer has no current state when it was
    // the current one.
    void Stop(const AnimationClip* clip);
    // Stops every state.
    void Stop();

    // The state played last, while it was not stopped (an ended clip stays current, holding its
    // last pose); null when none.
    ClipState* currentState() const { return _current; }
    // The clip is this layer's current clip and still running.
    bool IsPlaying(const AnimationClip* clip) const;
    // The clip's state on this layer, null when it never played here.
    ClipState* GetState(const AnimationClip* clip) const;
    int stateCount() const { return static_cast<int>(_states.size()); }

private:
    friend class AnimationStatePlayer;

    ClipLayer(AnimationStatePlayer& player, int index, float weight)
        : _player(&player), _index(index), _weight(weight) {}

    ClipState* PlayClip(const AnimationClip* clip, float fadeDuration,
                        std::optional<float> normalizedStart, std::optional<float> speed);
    ClipState& StateFor(const AnimationClip& clip);
    void StopState(ClipState& state);
    void Step(double clipDelta, double fadeDelta, std::int64_t frame);
    void AdvanceTime(ClipState& state, double clipDelta);

    AnimationStatePlayer* _player;
    int _index;
    float _weight;
    detail::WeightFade _fade;
    const BodyMask* _mask = nullptr;
    std::vector<std::unique_ptr<ClipState>> _states;
    ClipState* _current = nullptr;
};

}  // namespace engine
