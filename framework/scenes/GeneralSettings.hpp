#pragma once

#include <string>

// The game's identity for builds.
struct CustomPlayerSettings {
    std::string gameName = "Game Name";
    // The application identifier, in reverse-domain form.
    std::string bundleIdentifier = "com.sparkward.game";
    std::string buildVersion = "1.0.0";

    // Build settings are not touched from the game.
    void ResetSettings() {}
    void FetchSettings() {}
    void Save() {}
};

// Level numbering of the build.
struct LevelSettings {
    int repeatFrom = 1;
    int totalLevels = 0;

    // totalLevels := the largest number among the scene names of the build list (without
    // folder and extension) that read as whole numbers, -1 when none does.
    bool Validate();
    bool ShowNotSyncMessage();
};

// The general settings asset; kept for authoring, the game does not read it.
class GeneralSettings {
public:
    std::string name;
    CustomPlayerSettings playerSettings;
    LevelSettings levelSettings;
};
