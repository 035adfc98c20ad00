#pragma once

#include <string>

#include "engine/di/Installer.hpp"
#include "framework/utilities/BindingList.hpp"

// Battle scene: the run inventory, its screen, each item's own drag component, and the board's
// signals.
class SackwenInventoryInstaller : public engine::Installer {
public:
    std::string name;

    BindingList Bindings() const;
    // The board's interfaces that the earlier subsystems ask for.
    BindingList InterfaceBindings() const;
    void InstallBindings(engine::Context& context) override {
        Bindings().Apply(context);
        InterfaceBindings().Apply(context);
    }
};
