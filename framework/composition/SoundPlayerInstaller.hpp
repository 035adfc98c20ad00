#pragma once

#include <string>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/di/Installer.hpp"
#include "framework/utilities/BindingList.hpp"

// The scene's sound manager and its pool of sound players.
class SoundPlayerInstaller : public engine::Installer {
public:
    std::string name;
    // A sound object carrying a SoundPlayer and its audio source.
    const engine::ObjectTemplate* soundPlayerTemplate = nullptr;

    BindingList Bindings() const;
    void InstallBindings(engine::Context& context) override { Bindings().Apply(context); }
};
