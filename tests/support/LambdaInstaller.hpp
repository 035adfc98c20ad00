#pragma once

#include <functional>

#include "engine/di/Context.hpp"
#include "engine/di/Installer.hpp"

namespace test_support {

// An installer on a scene object whose bindings a test writes in place.
class LambdaInstaller : public engine::ComponentInstaller {
public:
    std::function<void(engine::Context&)> install;
    void InstallBindings(engine::Context& context) override {
        if (install) install(context);
    }
};

}  // namespace test_support
