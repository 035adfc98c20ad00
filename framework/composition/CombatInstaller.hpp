#pragma once

#include <string>

#include "engine/di/Installer.hpp"
#include "framework/utilities/BindingList.hpp"

// The battle scene's managers, the per-object parts of its units and enemies, and the combat
// signals. The unit-spawned signal is declared here too: the board's spawners fire it and the
// camera hears it in this scene, outside any unit's own context.
class CombatInstaller : public engine::Installer {
public:
    std::string name;

    BindingList Bindings() const;
    // The interfaces that earlier subsystems ask for, bound to the same objects.
    BindingList InterfaceBindings() const;
    void InstallBindings(engine::Context& context) override {
        Bindings().Apply(context);
        InterfaceBindings().Apply(context);
    }
};
