/*
 * Looks up both services once, at injection, and plays through whichever were found, so a missing
 * one drops only its own half of the call.
 */
#include "kit/tweens/SoundHapticManager.hpp"

#include "engine/di/Resolver.hpp"
#include "framework/audio/SoundManager.hpp"

void SoundHapticManager::Inject(engine::Resolver& resolver) {
    _soundManager = resolver.TryResolve<SoundManager>();
    _hapticsManager = resolver.TryResolve<HapticManager>();
}

void SoundHapticManager::Play(const engine::AudioClip* clip, HapticImpactType hapticType,
                              engine::Vector3 position) {
    if (_soundManager) _soundManager->Play(clip, position, 1.0f, 1.0f);
    if (_hapticsManager) _hapticsManager->HapticImpact(hapticType);
}
