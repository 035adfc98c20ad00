#pragma once

#include "engine/core/Component.hpp"

namespace engine {

class Context;

// Makes bindings and declares signals in a context. A context runs each of its installers once,
// when it starts, before any component of that context is injected. Data-asset installers are
// plain objects owned by the content's asset set.
class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(Context& context) = 0;
};

// An installer that sits on a scene object. The context finds it on its objects (or is given it
// in its objectInstallers list); bindings "from own object" refer to this installer's object.
class ComponentInstaller : public Component, public Installer {};

}  // namespace engine
