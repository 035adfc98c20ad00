#pragma once

#include <string>

#include "engine/di/Installer.hpp"
#include "framework/BindingList.hpp"

// Battle scene: the run inventory, its screen, each item's own drag component, and the board's
// signals.
class SackwenInventoryInstaller : public engine::Installer {
public:
    std::string name;

    BindingList Bindings() const;
    void InstallBindings(engine::Context& context) override { Bindings().Apply(context); }
};
