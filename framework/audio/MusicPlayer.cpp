/*
 * Brings the audio source in line with the stored music setting, once at start and again on each
 * change signal while enabled.
 */
#include "framework/audio/MusicPlayer.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "framework/saving/StorageManager.hpp"

void MusicPlayer::Inject(engine::Resolver& resolver) {
    _storageManager = resolver.Resolve<StorageManager>();
}

void MusicPlayer::OnEnable() {
    if (_storageManager)
        _subscriptions +=
            _storageManager->MusicValueChanged.Connect(this, &MusicPlayer::MusicValueChanged);
}

// The signal reports only changes, so the value already stored has to be applied once by hand.
void MusicPlayer::OnStart() {
    MusicValueChanged();
}

void MusicPlayer::OnDisable() {
    _subscriptions.Clear();
}

void MusicPlayer::MusicValueChanged() {
    engine::AudioSource* source = audioSource.Get();
    if (!source) {
        engine::Log::Warning("MusicPlayer on '" + sceneObject().name() + "' has no audio source.");
        return;
    }
    if (!_storageManager) return;
    const bool on = _storageManager->IsMusicOn();
    // Comparing with isPlaying makes repeated calls harmless: music that is already running isn't
    // started over.
    if (on && !source->isPlaying())
        source->Play();
    else if (!on && source->isPlaying())
        source->Stop();
}
