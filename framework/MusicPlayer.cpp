/*
 * Starts or stops an audio source to match the stored music setting. One handler does the work:
 * OnStart calls it for the initial state, and the storage manager's event calls it while the
 * component is enabled.
 */
#include "framework/MusicPlayer.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "framework/StorageManager.hpp"

void MusicPlayer::Inject(engine::Resolver& resolver) {
    _storageManager = resolver.Resolve<StorageManager>();
}

void MusicPlayer::OnEnable() {
    if (_storageManager)
        _storageManager->MusicValueChanged.Add(this, &MusicPlayer::MusicValueChanged);
}

void MusicPlayer::OnStart() {
    MusicValueChanged();
}

void MusicPlayer::OnDisable() {
    if (_storageManager)
        _storageManager->MusicValueChanged.Remove(this, &MusicPlayer::MusicValueChanged);
}

void MusicPlayer::MusicValueChanged() {
    engine::AudioSource* source = audioSource.Get();
    if (!source) {
        engine::Log::Warning("MusicPlayer on '" + sceneObject().name() + "' has no audio source.");
        return;
    }
    if (!_storageManager) return;
    const bool on = _storageManager->IsMusicOn();
    // Acts when the setting and the source disagree, so a repeated event does not call Play on
    // music that is already playing.
    if (on && !source->isPlaying())
        source->Play();
    else if (!on && source->isPlaying())
        source->Stop();
}
