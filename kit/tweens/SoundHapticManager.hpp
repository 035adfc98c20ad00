/*
 * Declares a component that passes one Play call on to a sound service and a haptic service.
 */
#pragma once

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/audio/HapticManager.hpp"

class SoundManager;

// A sound and a haptic impact in one call.
class SoundHapticManager : public engine::Component {
public:
    void Inject(engine::Resolver& resolver) override;
    void Play(const engine::AudioClip* clip, HapticImpactType hapticType, engine::Vector3 position);

private:
    // Neither service is owned; both stay null until Inject runs.
    SoundManager* _soundManager = nullptr;
    HapticManager* _hapticsManager = nullptr;
};
