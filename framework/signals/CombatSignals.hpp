#pragma once

class InventoryData;
class LevelSetting;
struct Wave;

// The battle's signals, declared by the battle scene's installer.
class CombatSignals {
public:
    struct OpenInventory {};
    struct WaveCompleted {
        // 1-based number of the wave that just ended.
        int WaveNumber = 0;
        const ::Wave* Wave = nullptr;
        bool IsLastWave = false;
        // The current level, which the run writes into (progress, attempts).
        ::LevelSetting* LevelSetting = nullptr;
        float PlayerCurrentHealth = 0.0f;
    };
    struct SkillPointReached {
        int Current = 0;
        int Total = 0;
    };
    struct InventoryModificationCompleted {
        // The run inventory the player confirmed.
        ::InventoryData* InventoryData = nullptr;
    };
    struct InventoryUpdated {};
    struct PlayerDamaged {};
    struct LevelStarted {};
    struct LevelFailed {};
    struct LevelCompleted {
        float PlayerHealth = 0.0f;
    };
    struct BossComing {};
    struct EndCombat {};
    struct BossDied {};
    struct OfferRevive {};
    struct PlayerDied {};
    struct ActivateReviveStarted {};
    struct PauseMenuOpened {};
    struct WaveSpawned {};
    // The wave at which a restored unfinished battle resumes.
    struct InGameProgressFound {
        int LastPlayedWaveNumber = 0;
    };
    struct StartCoinAnimation {};
};
