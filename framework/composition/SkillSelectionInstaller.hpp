#pragma once

#include <string>

#include "engine/di/Installer.hpp"
#include "framework/utilities/BindingList.hpp"

// Battle scene: the skill card screen and its signals.
class SkillSelectionInstaller : public engine::Installer {
public:
    std::string name;
    BindingList Bindings() const;
    void InstallBindings(engine::Context& context) override { Bindings().Apply(context); }
};
