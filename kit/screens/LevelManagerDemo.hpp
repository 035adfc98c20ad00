#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/di/Resolver.hpp"

namespace engine {
class SignalBus;
}
class PlayerResource;
class StorageManager;

// The base kit's sample level manager: it fires the level signals the template screens run on
// and is the one that advances the stored level.
class LevelManagerDemo : public engine::Component {
public:
    static constexpr float kProgressStep = 0.1f;

    float progress() const { return _progress; }

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;

    void LevelStart();
    void AddScore(int scoreToAdd);
    void AddProgress();
    void LevelComplete();
    void LevelFail();
    void LevelLoadSame();
    void LevelLoadNext();

private:
    int StoredLevel() const;

    StorageManager* _storageManager = nullptr;
    engine::Ref<PlayerResource> _playerResource;
    engine::SignalBus* _signalBus = nullptr;
    float _progress = 0.0f;
};
