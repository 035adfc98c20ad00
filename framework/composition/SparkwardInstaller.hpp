#pragma once

#include <string>

#include "engine/di/Installer.hpp"
#include "framework/utilities/BindingList.hpp"

// A lane unit's own context: the unit's parts given to each other, and the unit-spawned signal.
class SparkwardInstaller : public engine::Installer {
public:
    // A spawner board unit has put a unit into a lane.
    struct PlayerUnitSpawned {};

    std::string name;

    BindingList Bindings() const;
    // The interfaces that earlier subsystems ask for, bound to the same objects.
    BindingList InterfaceBindings() const;
    void InstallBindings(engine::Context& context) override {
        Bindings().Apply(context);
        InterfaceBindings().Apply(context);
    }
};
