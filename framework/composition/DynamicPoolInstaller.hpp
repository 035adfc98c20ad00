#pragma once

#include "engine/di/Installer.hpp"
#include "framework/utilities/BindingList.hpp"

// A scene's generic object pool, on this installer's object.
class DynamicPoolInstaller : public engine::ComponentInstaller {
public:
    BindingList Bindings() const;
    void InstallBindings(engine::Context& context) override { Bindings().Apply(context); }
};
