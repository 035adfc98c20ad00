#pragma once

#include <cstdint>

#include "engine/anim/AnimationClip.hpp"
#include "engine/core/Event.hpp"

namespace engine {

class ClipLayer;

namespace detail {

// A weight moving linearly from one value to another over a duration of the layer's clock. A fade
// begun during frame N first moves at frame N+1.
struct WeightFade {
    float from = 0.0f;
    float to = 0.0f;
    double duration = 0.0;
    double elapsed = 0.0;
    std::int64_t startFrame = -1;
    bool active = false;

    void Start(float current, float target, float seconds, std::int64_t frame);
    // Moves weight on; true when the fade has just reached its target.
    bool Advance(double dt, std::int64_t frame, float& weight);
};

}  // namespace detail

// One clip on one layer of an AnimationStatePlayer: where its playhead is, how fast it runs, how
// much it weighs in the layer's blend. Made by the layer the first time the clip plays there and
// kept for the player's life, so the pointer a Play returns stays valid while the player exists.
class ClipState {
public:
    ClipState(const ClipState&) = delete;
    ClipState& operator=(const ClipState&) = delete;

    const AnimationClip& clip() const { return *_clip; }
    ClipLayer& layer() const { return *_layer; }
    float length() const { return _clip->length; }
    bool isLooping() const { return _clip->loop; }

    // Seconds into the clip; for a looping clip it keeps growing past the length.
    float time() const { return static_cast<float>(_time); }
    // Non-finite values are refused (logged); a non-looping clip's time is kept within its length.
    void SetTime(float seconds);
    // time / length; a zero-length clip reads 1 once it has ended, else 0.
    float normalizedTime() const;
    void SetNormalizedTime(float normalized);

    // Multiplies the player's clock; 0 holds the clip, below 0 plays it backwards (its end is then
    // its start). Non-finite speeds hold it.
    float speed = 1.0f;

    float weight() const { return _weight; }
    float targetWeight() const { return _fade.active ? _fade.to : _weight; }
    bool isFading() const { return _fade.active; }
    // Running: played and neither stopped, faded out nor ended.
    bool isPlaying() const { return _playing; }
    // A non-looping clip reached its end since it was last played.
    bool hasEnded() const { return _ended; }

    // Raised once when this clip, played as its layer's current clip and not looping, reaches its
    // end. Every Play of the clip clears it, so add the handler after playing.
    Event<> OnEnd;

private:
    friend class ClipLayer;

    ClipState(ClipLayer& layer, const AnimationClip& clip) : _clip(&clip), _layer(&layer) {}

    const AnimationClip* _clip;
    ClipLayer* _layer;
    double _time = 0.0;
    float _weight = 0.0f;
    detail::WeightFade _fade;
    std::int64_t _startFrame = -1;
    bool _playing = false;
    bool _ended = false;
};

}  // namespace engine
