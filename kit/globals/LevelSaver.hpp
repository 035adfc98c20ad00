#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"
#include "kit/globals/LevelEntity.hpp"

class StorageManager;

// Keeps the scene's marker record in the save store: written at start when absent, then every
// forceSaveTimer seconds and whenever the application loses focus.
class LevelSaver : public engine::Component {
public:
    // Editor-set: the scene's name followed by "_" (filled in so when left empty).
    std::string key;
    float forceSaveTimer = 15.0f;
    float startSavingAfter = 5.0f;

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

    virtual void DeleteData();
    virtual void TryLoadGame();
    virtual void SaveGame();
    virtual void SaveGameDefault();
    void LoadGame();

    const LevelEntity& levelEntity() const { return _levelEntity; }

private:
    void OnApplicationFocus(bool hasFocus);

    StorageManager* _storageManager = nullptr;
    LevelEntity _levelEntity;
    float _timeSinceLastSave = 0.0f;
    engine::ScopedConnection _focus;
};
