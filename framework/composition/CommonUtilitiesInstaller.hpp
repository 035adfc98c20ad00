#pragma once

#include "engine/di/Installer.hpp"
#include "framework/utilities/BindingList.hpp"

// A scene's CommonUtilities, on this installer's object.
class CommonUtilitiesInstaller : public engine::ComponentInstaller {
public:
    BindingList Bindings() const;
    void InstallBindings(engine::Context& context) override { Bindings().Apply(context); }
};
