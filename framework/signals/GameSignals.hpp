#pragma once

// The level signals of the whole game, declared in the project-wide context.
class GameSignals {
public:
    struct SettingsOpenedSignal {};
    struct LevelLoadedSignal {};
    // Level: the 1-based overall level number.
    struct LevelStartedSignal {
        int Level = 0;
    };
    struct LevelCompletedSignal {
        int Level = 0;
    };
    struct LevelFailedSignal {
        int Level = 0;
    };
    struct LevelLoadSameSignal {};
    struct LevelLoadNextSignal {};
    struct ProgressUpdatedSignal {
        float Progress = 0.0f;
    };
    struct PausedGameSignal {
        int Level = 0;
    };
    struct PlayedGameSignal {
        int Level = 0;
    };
};
