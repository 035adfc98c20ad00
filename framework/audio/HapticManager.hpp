#pragma once

class StorageManager;

enum class HapticImpactType { Light = 0, Medium = 1, Heavy = 2, Rigid = 3, Soft = 4 };
enum class HapticNotificationType { Success = 0, Failure = 1, Warning = 2 };

// Haptic feedback by kind, played only while the player's haptics switch is on.
class HapticManager {
public:
    // Keeps the store, and has the device fall back to the selection pattern.
    explicit HapticManager(StorageManager* storageManager);

    bool HapticEnabled() const;
    void SetHapticEnabled(bool enabled);
    void ToggleHaptic();

    void HapticImpact(HapticImpactType type);
    void HapticNotification(HapticNotificationType type);
    void HapticSelection();
    // One plain device vibration; it keeps the vibration permission in the Android build.
    void ForAndroidManifest();

private:
    StorageManager* _storageManager;
};
