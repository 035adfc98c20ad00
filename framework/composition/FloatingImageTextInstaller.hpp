#pragma once

#include <string>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/di/Installer.hpp"
#include "framework/utilities/BindingList.hpp"

// The scene's floating popup spawner and its pools of floating texts and images.
class FloatingImageTextInstaller : public engine::Installer {
public:
    std::string name;
    // Carries a FloatingImageText.
    const engine::ObjectTemplate* floatingImageTextTemplate = nullptr;
    // Carries a FloatingImage.
    const engine::ObjectTemplate* floatingImageTemplate = nullptr;

    BindingList Bindings() const;
    void InstallBindings(engine::Context& context) override { Bindings().Apply(context); }
};
