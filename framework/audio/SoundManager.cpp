/*
 * Plays clips on pooled players. The public calls check the sound setting and settle volume and
 * pitch, then Start takes a player from the pool and hands it a completion that gives it back.
 * Pool and store come from Inject, so a sound asked for earlier is dropped, as AudioOn is false
 * without a store.
 */
#include "framework/audio/SoundManager.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "framework/saving/StorageManager.hpp"

void SoundManager::Inject(engine::Resolver& resolver) {
    _soundPlayerPool = resolver.Resolve<SoundPlayer::Pool>();
    _storageManager = resolver.Resolve<StorageManager>();
}

bool SoundManager::AudioOn() const {
    return _storageManager && _storageManager->IsSfxOn();
}

SoundPlayer* SoundManager::Play(const engine::AudioClip* clip) {
    return Play(clip, transform().position(), 1.0f, 1.0f);
}

SoundPlayer* SoundManager::Play(const engine::AudioClip* clip, const engine::Vector3& startPos,
                                float volume, float pitch) {
    if (!AudioOn()) return nullptr;
    // A volume of 0.8 with masterVolume 0.5 plays at 0.4. masterVolume defaults to 0, so turning
    // useMasterVolume on without setting it mutes every sound.
    if (useMasterVolume) volume *= masterVolume;
    return Start(clip, startPos, volume, pitch);
}

void SoundManager::PlayRandomPitch(const engine::AudioClip* clip, const engine::Vector3& startPos) {
    if (!AudioOn()) return;
    const float volume = useMasterVolume ? masterVolume : 1.0f;
    Start(clip, startPos, volume, engine::Random::Range(0.9f, 1.1f));
}

// Doesn't ask AudioOn itself; a new caller has to do so first.
SoundPlayer* SoundManager::Start(const engine::AudioClip* clip, const engine::Vector3& startPos,
                                 float volume, float pitch) {
    if (!clip) {
        engine::Log::Warning("SoundManager on '" + sceneObject().name() + "': no clip to play.");
        return nullptr;
    }
    if (!_soundPlayerPool) {
        engine::Log::Error("SoundManager on '" + sceneObject().name() +
                           "' has no sound player pool.");
        return nullptr;
    }
    SoundPlayer* player = _soundPlayerPool->Spawn();
    if (!player) return nullptr;
    // Through refs: the completion may come after the manager or the player is gone.
    player->Initialization(
        clip, startPos, volume, pitch,
        [manager = engine::Ref<SoundManager>(this), returning = engine::Ref<SoundPlayer>(player)] {
            // The manager is tested first because the pool is reached through it.
            if (manager && returning && manager->_soundPlayerPool)
                manager->_soundPlayerPool->Despawn(returning.Get());
        });
    // After the clip the pool may hand this player out again, so a pointer kept longer can refer
    // to another sound.
    return player;
}
