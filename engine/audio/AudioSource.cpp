/*
 * Tracks a sound's playhead without producing sound: Play rewinds and stamps the frame, OnUpdate
 * advances the time from the next frame on, and Stop serves for the end of a one-shot, a lost clip
 * and disabling alike.
 */
#include "engine/audio/AudioSource.hpp"

#include <cmath>
#include <string>

#include "engine/audio/AudioListener.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"

namespace engine {

void AudioSource::Play() {
    if (!enabledInHierarchy()) {
        Log::Warning("AudioSource on '" + sceneObject().name() + "' is disabled; it cannot play.");
        return;
    }
    if (!clip) {
        Log::Warning("AudioSource on '" + sceneObject().name() + "' has no clip to play.");
        return;
    }
    _time = 0.0f;
    _startFrame = Time::frameCount();
    _playing = true;
}

float AudioSource::audibleVolume() const {
    return volume * AudioListener::Volume();
}

void AudioSource::Stop() {
    _playing = false;
    _time = 0.0f;
}

void AudioSource::OnUpdate() {
    if (!_playing || Time::frameCount() == _startFrame) return;
    // The clip is a public field and may be cleared during playback.
    if (!clip) {
        Stop();
        return;
    }
    if (pitch > 0.0f) _time += Time::unscaledDeltaTime() * pitch;
    if (_time < clip->length) return;
    if (!loop)
        Stop();
    else
        _time = clip->length > 0.0f ? std::fmod(_time, clip->length) : 0.0f;
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
