#pragma once

#include <string>

#include "engine/di/Installer.hpp"
#include "framework/scenes/GameSettings.hpp"
#include "framework/utilities/BindingList.hpp"

// Project-wide: analytics, the settings store, the game settings, the application component and
// the level signals. Every context carries its own signal bus, so the bus needs no binding.
class QuarnelLiteInstaller : public engine::Installer {
public:
    std::string name;
    GameSettings* gameSettings = nullptr;

    BindingList Bindings() const;
    void InstallBindings(engine::Context& context) override { Bindings().Apply(context); }
};
