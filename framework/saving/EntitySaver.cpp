#include "framework/saving/EntitySaver.hpp"

#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"

void EntitySaverBase::OnStart() {
    // A saver whose owner is read as the scene is created has loaded already.
    if (!_loaded) Load();
}

void EntitySaverBase::OnUpdate() {
    _currentTimer -= engine::Time::deltaTime();
    if (_currentTimer <= 0.0f && _saveQueued) Save();
}

void EntitySaverBase::OnDisable() {
    Flush();
}

void EntitySaverBase::OnDestroy() {
    // A request made while the saver was disabled.
    Flush();
}

void EntitySaverBase::Save() {
    // Inside a group the write joins the group's single write, so an action made of several
    // saves (a price and what it bought) never reaches the file in halves.
    if (_loaded && engine::SaveStore::Default().InGroup()) {
        Write();
        return;
    }
    if (!_loaded || _currentTimer > 0.0f) {
        _saveQueued = true;
        return;
    }
    Write();
}

void EntitySaverBase::SaveNow() {
    if (!_loaded) {
        _saveQueued = true;
        return;
    }
    Write();
}

void EntitySaverBase::Pair(EntitySaverBase& first, EntitySaverBase& second) {
    if (&first == &second) return;
    first._partner = &second;
    second._partner = &first;
}

void EntitySaverBase::Delete() {
    engine::SaveStore& store = engine::SaveStore::Default();
    if (store.HasKey(key)) store.DeleteKey(key);
}

void EntitySaverBase::OnValidate() {
    if (key.empty()) key = name() + "_" + std::to_string(engine::Random::Range(0, 100));
}

bool EntitySaverBase::BeginLoad() {
    if (key.empty()) {
        // Savers sharing the empty key would overwrite each other's records.
        engine::Log::Error("The saver on '" + name() + "' has no key; nothing is loaded or saved.");
        return false;
    }
    _loaded = true;
    return true;
}

void EntitySaverBase::Write() {
    EntitySaverBase* partner = _partner.Get();
    if (!partner || !partner->_loaded) {
        WriteOwn();
        return;
    }
    engine::SaveGroup both;
    WriteOwn();
    partner->WriteOwn();
}

void EntitySaverBase::WriteOwn() {
    _saveQueued = false;
    if (key.empty()) {
        engine::Log::Error("The saver on '" + name() + "' has no key; nothing is saved.");
        return;
    }
    if (!HasOwner()) {
        engine::Log::Error("The saver on '" + name() + "' has nothing to save under \"" + key +
                           "\"; the stored record is kept.");
        return;
    }
    const bool defaults = !engine::SaveStore::Default().HasKey(key);
    WriteRecord(defaults);
    _currentTimer = TimeBetweenSaves;
}

void EntitySaverBase::WriteAllQueued() {
    if (!engine::Application::HasCurrent()) return;
    engine::SceneManager& scenes = engine::Application::Current().scenes();
    std::vector<EntitySaverBase*> savers;
    scenes.persistentScene().FindComponents(savers, true);
    if (engine::Scene* active = scenes.activeScene()) active->FindComponents(savers, true);
    for (EntitySaverBase* saver : savers) saver->Flush();
}

void EntitySaverBase::Flush() {
    if (_saveQueued && _loaded) Write();
}
