/*
 * Turns haptic kinds into engine patterns and plays them if the stored setting allows it. The
 * setting isn't cached here: it is read from the store on each request, so a change counts from
 * the next one. Without a store the setting reads as off and writes are dropped.
 */
#include "framework/audio/HapticManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/haptics/Haptics.hpp"
#include "framework/saving/StorageManager.hpp"

namespace {

// A device without haptics has no current instance, and the request then passes silently.
void Play(engine::HapticPattern pattern) {
    if (engine::Haptics* haptics = engine::Haptics::Current()) haptics->Play(pattern);
}

}  // namespace

HapticManager::HapticManager(StorageManager* storageManager) : _storageManager(storageManager) {
    if (!_storageManager) engine::Log::Error("HapticManager: no StorageManager; haptics stay off.");
    if (engine::Haptics* haptics = engine::Haptics::Current())
        haptics->SetFallbackPattern(engine::HapticPattern::Selection);
}

bool HapticManager::HapticEnabled() const {
    return _storageManager && _storageManager->IsHapticOn();
}

void HapticManager::SetHapticEnabled(bool enabled) {
    if (_storageManager) _storageManager->SetIsHapticOn(enabled);
}

// Without a store this changes nothing: the setting reads false, and the attempt to write true is
// dropped.
void HapticManager::ToggleHaptic() {
    SetHapticEnabled(!HapticEnabled());
}

// The switch has no default, so a new impact type compiles but plays nothing until it gets a case
// here.
void HapticManager::HapticImpact(HapticImpactType type) {
    if (!HapticEnabled()) return;
    switch (type) {
        case HapticImpactType::Light:
            Play(engine::HapticPattern::LightImpact);
            break;
        case HapticImpactType::Medium:
            Play(engine::HapticPattern::MediumImpact);
            break;
        case HapticImpactType::Heavy:
            Play(engine::HapticPattern::HeavyImpact);
            break;
        case HapticImpactType::Rigid:
            Play(engine::HapticPattern::RigidImpact);
            break;
        case HapticImpactType::Soft:
            Play(engine::HapticPattern::SoftImpact);
            break;
    }
}

void HapticManager::HapticNotification(HapticNotificationType type) {
    if (!HapticEnabled()) return;
    switch (type) {
        case HapticNotificationType::Success:
            Play(engine::HapticPattern::Success);
            break;
        case HapticNotificationType::Failure:
            Play(engine::HapticPattern::Failure);
            break;
        case HapticNotificationType::Warning:
            Play(engine::HapticPattern::Warning);
            break;
    }
}

void HapticManager::HapticSelection() {
    if (HapticEnabled()) Play(engine::HapticPattern::Selection);
}

// Goes straight to the device and, unlike the calls above, doesn't ask the setting.
void HapticManager::ForAndroidManifest() {
    if (engine::Haptics* haptics = engine::Haptics::Current()) haptics->Vibrate();
}
