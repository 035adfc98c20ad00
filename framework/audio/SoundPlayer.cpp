/*
 * Sets up the source, plays the clip and starts a routine that looks at the source once per frame
 * until it falls silent, disappears or is stopped.
 */
#include "framework/audio/SoundPlayer.hpp"

#include <string>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"

void SoundPlayer::Initialization(const engine::AudioClip* clip, const engine::Vector3& startPos,
                                 float volume, float pitch, std::function<void()> onComplete) {
    engine::StopRoutine(_waitRoutine);
    _waitRoutine = {};
    _isForceStopped = false;
    engine::AudioSource* audio = source.Get();
    if (!audio) {
        engine::Log::Error("SoundPlayer on '" + sceneObject().name() + "' has no audio source.");
        return;
    }
    audio->transform().SetPosition(startPos);
    audio->volume = volume;
    audio->pitch = pitch;
    audio->clip = clip;
    audio->Play();
    // Started after Play, since the wait ends as soon as it finds the source not playing.
    _waitRoutine = engine::StartRoutine(*this, WaitForEnd(std::move(onComplete)));
}

// Doesn't complete by itself: the waiting routine sees the stop at its next check and calls
// onComplete from there.
void SoundPlayer::ForceStop() {
    if (engine::AudioSource* audio = source.Get()) audio->Stop();
    _isForceStopped = true;
}

void SoundPlayer::OnDisable() {
    _waitRoutine = {};
}

engine::Routine SoundPlayer::WaitForEnd(std::function<void()> onComplete) {
    for (;;) {
        engine::AudioSource* audio = source.Get();
        if (!audio || !audio->isPlaying() || _isForceStopped) break;
        co_await engine::NextFrame();
    }
    // State is cleared before the callback, which may return this player to its pool and let it be
    // started again.
    _isForceStopped = false;
    _waitRoutine = {};
    if (onComplete) onComplete();
}
