#pragma once

#include <string>

#include "engine/di/Installer.hpp"
#include "framework/utilities/BindingList.hpp"

// Project-wide: the haptic manager, made with the settings store it reads.
class HapticInstaller : public engine::Installer {
public:
    std::string name;
    BindingList Bindings() const;
    void InstallBindings(engine::Context& context) override { Bindings().Apply(context); }
};
