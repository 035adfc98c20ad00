#pragma once

#include <string>

#include "engine/di/Installer.hpp"
#include "framework/utilities/BindingList.hpp"

// The installer of the unfinished player-versus-player mode: its three managers from the scene
// and its one signal.
class PvPInstaller : public engine::Installer {
public:
    // An enemy unit of the other player was spawned; nothing sends or hears it yet.
    struct EnemyPvPUnitSpawned {};

    std::string name;

    BindingList Bindings() const;
    void InstallBindings(engine::Context& context) override { Bindings().Apply(context); }
};
