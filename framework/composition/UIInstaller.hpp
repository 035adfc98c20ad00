#pragma once

#include <string>

#include "engine/di/Installer.hpp"
#include "framework/utilities/BindingList.hpp"

// The user-interface utilities and each view's own UIView.
class UIInstaller : public engine::Installer {
public:
    std::string name;
    BindingList Bindings() const;
    void InstallBindings(engine::Context& context) override { Bindings().Apply(context); }
};
