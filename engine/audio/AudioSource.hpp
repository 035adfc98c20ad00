#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

namespace engine {

// A sound emitter's state: what it plays, how loud, how fast, and where the playhead is. A
// backend may render it; the game reads it.
//
// - Play starts the clip from its beginning; Stop halts it and rewinds. A disabled source or
//   one without a clip does not play (logged).
// - The playhead advances on the host's unscaled clock, at `pitch` times real speed (0 or below
//   holds it): sound keeps going while the game's time scale is 0. It first moves on the frame
//   after Play, so a one-shot ends on the update at which its clip length has passed; a looping
//   one wraps around.
// - Disabling the source (or deactivating its object) stops it.
class AudioSource : public Component {
public:
    const AudioClip* clip = nullptr;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;

    // What is heard: the source's volume scaled by the listener's (AudioListener).
    float audibleVolume() const;
    bool isPlaying() const { return _playing; }
    // Seconds into the clip.
    float time() const { return _time; }

    void Play();
    void Stop();

    void OnUpdate() override;
    void OnDisable() override;

private:
    float _time = 0.0f;
    std::int64_t _startFrame = -1;
    bool _playing = false;
};

}  // namespace engine
