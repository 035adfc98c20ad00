#pragma once

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"

class StorageManager;

// Keeps the scene's music playing while the music switch is on.
class MusicPlayer : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    // Starts the music when the switch is on and it is silent, stops it when the switch is off.
    void MusicValueChanged();

private:
    StorageManager* _storageManager = nullptr;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
