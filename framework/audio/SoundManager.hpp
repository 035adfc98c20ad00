#pragma once

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/audio/SoundPlayer.hpp"

class StorageManager;

// Pooled one-shot sound effects, played only while the sound-effects switch is on.
class SoundManager : public engine::Component {
public:
    bool useMasterVolume = false;
    float masterVolume = 0.0f;

    void Inject(engine::Resolver& resolver) override;

    bool AudioOn() const;

    // At the manager's own position, volume 1 and pitch 1.
    SoundPlayer* Play(const engine::AudioClip* clip);
    // The player, which returns to the pool when the clip is over; nullptr with sound effects
    // off (nothing plays), without a clip or without a pool.
    SoundPlayer* Play(const engine::AudioClip* clip, const engine::Vector3& startPos, float volume,
                      float pitch);
    // A pitch drawn in [0.9, 1.1], volume masterVolume (with useMasterVolume) or 1.
    void PlayRandomPitch(const engine::AudioClip* clip, const engine::Vector3& startPos);

private:
    SoundPlayer* Start(const engine::AudioClip* clip, const engine::Vector3& startPos, float volume,
                       float pitch);

    SoundPlayer::Pool* _soundPlayerPool = nullptr;
    StorageManager* _storageManager = nullptr;
};
