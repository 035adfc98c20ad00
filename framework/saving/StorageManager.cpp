/*
 * Keeps the sound, music and haptics switches as 1 or 0, and the current level as a number, in the
 * default save store. They are not cached here, so each read asks the store.
 */
#include "framework/saving/StorageManager.hpp"

#include "engine/save/SaveStore.hpp"
#include "framework/audio/HapticManager.hpp"

void StorageManager::Inject(engine::Resolver& resolver) {
    _hapticManager = resolver.ResolveLazy<HapticManager>();
}

bool StorageManager::IsHapticOn() const {
    // A switch that was never set reads as on; a stored number other than 1 reads as off.
    return LoadInt(HapticsKey, 1) == 1;
}

void StorageManager::SetIsHapticOn(bool on) {
    SaveInt(HapticsKey, on ? 1 : 0);
}

bool StorageManager::IsSfxOn() const {
    return LoadInt(SfxKey, 1) == 1;
}

void StorageManager::SetIsSfxOn(bool on) {
    SaveInt(SfxKey, on ? 1 : 0);
}

bool StorageManager::IsMusicOn() const {
    return LoadInt(MusicKey, 1) == 1;
}

void StorageManager::SetIsMusicOn(bool on) {
    SaveInt(MusicKey, on ? 1 : 0);
    // Raised after the store has the value, so a listener calling IsMusicOn reads the new one.
    MusicValueChanged.Raise();
}

int StorageManager::CurrentLevel() const {
    return LoadInt(CurrentLevelKey, 1);
}

void StorageManager::SetCurrentLevel(int level) {
    SaveInt(CurrentLevelKey, level);
}

int StorageManager::LoadInt(std::string_view key, int defaultValue) const {
    return engine::SaveStore::Default().LoadInt(key, defaultValue);
}

void StorageManager::SaveInt(std::string_view key, int value) {
    engine::SaveStore::Default().SaveInt(key, value);
}
