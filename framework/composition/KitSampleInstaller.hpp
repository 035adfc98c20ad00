#pragma once

#include <string>

#include "engine/di/Installer.hpp"
#include "framework/utilities/BindingList.hpp"

// The kit's sample course: the character's carried storage (for the pickups) and the
// character's mover for the zones; its wallet is bound by the scene's demo installer.
class KitSampleInstaller : public engine::Installer {
public:
    std::string name;
    BindingList Bindings() const;
    void InstallBindings(engine::Context& context) override { Bindings().Apply(context); }
};
