/*
 * Keeps one record per key in the save store. OnCreate settles the key, OnStart loads the record
 * or writes a default one, and from then on the frame timer and the loss of focus both lead to
 * SaveGame. The focus connection lasts only while the component is enabled.
 */
#include "kit/globals/LevelSaver.hpp"

#include "engine/core/ApplicationFocus.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/save/SaveStore.hpp"
#include "framework/saving/StorageManager.hpp"

void LevelSaver::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _storageManager = resolver.TryResolve<StorageManager>();
}

void LevelSaver::OnCreate() {
    engine::Component::OnCreate();
    // The key must be settled here, before OnStart looks it up. A scene named Forest gets the key
    // "Forest_".
    if (key.empty()) key = sceneObject().scene().name() + "_";
}

void LevelSaver::OnEnable() {
    engine::Component::OnEnable();
    // Without a current focus source there is no connection, and saving relies on the timer.
    if (engine::ApplicationFocus* focus = engine::ApplicationFocus::Current())
        _focus = focus->OnFocusChanged.Connect(this, &LevelSaver::OnApplicationFocus);
}

void LevelSaver::OnDisable() {
    engine::Component::OnDisable();
    _focus.Reset();
}

void LevelSaver::OnStart() {
    engine::Component::OnStart();
    TryLoadGame();
}

void LevelSaver::OnUpdate() {
    engine::Component::OnUpdate();
    _timeSinceLastSave += engine::Time::deltaTime();
    // SaveGame resets the counter, so a save on lost focus also puts off the next timed one by a
    // full interval.
    if (_timeSinceLastSave > forceSaveTimer) SaveGame();
}

// Removes only the stored record; the copy in memory stays, and the next SaveGame writes the key
// again.
void LevelSaver::DeleteData() {
    engine::SaveStore::Default().DeleteKey(key);
}

void LevelSaver::TryLoadGame() {
    if (engine::SaveStore::Default().HasKey(key))
        LoadGame();
    else
        SaveGameDefault();
}

void LevelSaver::LoadGame() {
    // A record that cannot be read is set aside by the store; an empty one takes its place.
    if (auto record = engine::SaveStore::Default().LoadRecord<LevelEntity>(key))
        _levelEntity = *record;
    else
        SaveGameDefault();
}

void LevelSaver::SaveGame() {
    _timeSinceLastSave = 0.0f;
    engine::SaveStore::Default().SaveRecord(key, _levelEntity);
}

// Resets the copy in memory as well as the stored one, and leaves the save timer running.
void LevelSaver::SaveGameDefault() {
    _levelEntity = LevelEntity{};
    engine::SaveStore::Default().SaveRecord(key, _levelEntity);
}

void LevelSaver::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SaveGame();
}
