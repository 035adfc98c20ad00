#pragma once

#include <string>

#include "engine/di/Installer.hpp"
#include "framework/utilities/BindingList.hpp"

// Project-wide: the objects that live across scene loads, found in the project's hierarchy.
class GlobalInstaller : public engine::Installer {
public:
    std::string name;
    BindingList Bindings() const;
    void InstallBindings(engine::Context& context) override { Bindings().Apply(context); }
};
