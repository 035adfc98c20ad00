#pragma once

#include <string>

// Which optional modules the game runs with.
struct ModuleSettings {
    // Whether level events are reported to the analytics service.
    bool useAnalytics = false;
};

// The game's settings asset, bound in the project-wide context.
class GameSettings {
public:
    std::string name;
    ModuleSettings moduleSettings;
};
