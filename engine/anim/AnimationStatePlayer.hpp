#pragma once

#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/ClipLayer.hpp"
#include "engine/anim/ClipState.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {

class AnimationRunner;

// The layered clip player: layers of clip states (ClipLayer), each with an optional body mask,
// played with fades. Layer 0 (the base layer) exists from the start with weight 1; higher layers
// are made on first use with weight 0 and fade in when a clip is first played on them.
//
// Timing (stepped by AnimationRunner at FramePhase::Tweens, deterministic):
// - The clock is the frame's scaled time (unscaled with unscaledTime); a time scale of 0 holds
//   every clip and fade. Clips run at the clock times `speed` times their state's speed; fades run
//   at the clock alone.
// - A clip played (or restarted) during frame N first moves at frame N+1, so after the step of
//   frame N+k its time is the game time of frames N+1..N+k. A fade begun during frame N also first
//   moves at N+1.
// - A non-looping clip that is its layer's current clip ends at the step where its time reaches
//   its length (within 10 microseconds): it stops running, holds its last pose (weight kept) and
//   raises its state's OnEnd, then this player's OnStateEnded. A zero-length clip ends at its first
//   step. Speed 0 never ends it.
// - A disabled player keeps its states but does not move.
class AnimationStatePlayer : public Component {
public:
    static constexpr int kMaxLayers = 8;

    float speed = 1.0f;
    bool unscaledTime = false;
    // Every end notice of every layer, after the state's own OnEnd.
    Event<ClipState&> OnStateEnded;

    AnimationStatePlayer();
    ~AnimationStatePlayer() override;

    // The layer at index, made (with those below it) on first use. Null (logged) outside
    // 0..kMaxLayers-1.
    ClipLayer* Layer(int index);
    int layerCount() const { return static_cast<int>(_layers.size()); }
    ClipLayer& baseLayer() const { return *_layers.front(); }

    // Plays on the base layer (see ClipLayer::Play).
    ClipState* Play(const ClipCue& cue) { return baseLayer().Play(cue); }
    ClipState* Play(const AnimationClip* clip, float fadeDuration = 0.0f) {
        return baseLayer().Play(clip, fadeDuration);
    }
    // The clip is the current, running clip of some layer.
    bool IsPlaying(const AnimationClip* clip) const;
    bool IsPlaying(const ClipCue& cue) const { return IsPlaying(cue.clip); }
    // Stops the clip on every layer.
    void Stop(const AnimationClip* clip);
    void Stop(const ClipCue& cue) { Stop(cue.clip); }
    // Stops every clip on every layer.
    void Stop();
    // The clip's state on a layer; null when it never played there or the layer does not exist.
    ClipState* GetState(const AnimationClip* clip, int layer = 0) const;
    // The base layer's current state.
    ClipState* currentState() const { return baseLayer().currentState(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationRunner;

    void Step();

    std::vector<std::unique_ptr<ClipLayer>> _layers;
    AnimationRunner* _runner = nullptr;
};

}  // namespace engine
