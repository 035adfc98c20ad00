#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/save/SaveStore.hpp"

// What every saver shares whatever its record: the store key, the one-second write throttle and
// the write of a request still queued when the saver goes away.
class EntitySaverBase : public engine::Component {
public:
    static constexpr float TimeBetweenSaves = 1.0f;

    // Editor-set: where the record lives in the default store.
    std::string key;

    void OnStart() override;
    void OnUpdate() override;
    // A queued write is made here, while the owner is still whole: the saver is disabled before
    // anything of its object is destroyed (scene unload and application end included).
    void OnDisable() override;
    void OnDestroy() override;

    // Writes at once, or queues the write to the end of the one-second window of the last one;
    // inside an open SaveGroup it always writes at once, within the group. Requests made before
    // the record has been read wait for it, so they never overwrite it.
    void Save();
    // Writes at once, whatever the throttle: a moment the save must hold before anything else
    // happens (a wave's end).
    void SaveNow();
    // Reads the record into the owner, or writes the owner's defaults when there is none.
    virtual void Load() = 0;
    void Delete();
    // Writes every request still queued by the savers of the loaded scenes, at once: what the
    // game is about to show as kept (a level's result) must be in the save, not a second away.
    // The throttle goes on from these writes.
    static void WriteAllQueued();
    // Two savers whose records describe one moment together: each write of either carries
    // both, in one store write, and their throttle is one.
    static void Pair(EntitySaverBase& first, EntitySaverBase& second);
    // The editor's hook when the settings change: an empty key gets the object's name, "_" and a
    // number below 100.
    void OnValidate();

protected:
    // Builds the record (the owner's defaults when asked) and writes it under key.
    virtual void WriteRecord(bool defaultValues) = 0;
    // False when the component whose state is kept is missing: nothing is read or written then.
    virtual bool HasOwner() const { return true; }
    // Marks the record as read; false (logged) when there is no key to read it from.
    bool BeginLoad();

private:
    void Write();
    // This saver's own record, inside the write of the pair.
    void WriteOwn();
    void Flush();

    engine::Ref<EntitySaverBase> _partner;

    bool _saveQueued = false;
    float _currentTimer = 0.0f;
    bool _loaded = false;
};

// A companion component that keeps its owner's state as one record of type T under its key.
template <class T>
class EntitySaver : public EntitySaverBase {
public:
    // Hands a loaded record to the owner.
    virtual void SetEntity(const T& entity) = 0;
    // The record to write; defaultValues asks for the owner's default state.
    virtual T GetEntity(bool defaultValues) = 0;

    void Load() override {
        if (!BeginLoad()) return;
        engine::SaveStore& store = engine::SaveStore::Default();
        if (store.HasKey(key)) {
            // A record that cannot be read is set aside by the store; defaults take its place.
            if (auto record = store.LoadRecord<T>(key)) {
                if (HasOwner()) SetEntity(*record);
                return;
            }
        }
        Save();
    }

protected:
    void WriteRecord(bool defaultValues) override {
        engine::SaveStore::Default().SaveRecord(key, GetEntity(defaultValues));
    }
};
