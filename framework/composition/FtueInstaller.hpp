#pragma once

#include <string>

#include "engine/di/Installer.hpp"
#include "framework/utilities/BindingList.hpp"

// The tutorial's focus mask and gesture views, found when first asked for.
class FtueInstaller : public engine::Installer {
public:
    std::string name;
    BindingList Bindings() const;
    void InstallBindings(engine::Context& context) override { Bindings().Apply(context); }
};
