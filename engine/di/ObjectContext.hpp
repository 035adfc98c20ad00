#pragma once

#include "engine/di/ContextComponent.hpp"

namespace engine {

// A context for one object and its children, on the root of an object template (a lane unit).
// When the object wakes (spawned, or with its scene) its installers run and build a context
// nested in the context above it; that object's components and its children's are injected
// through it. It ends when its object is destroyed.
class ObjectContext final : public ContextComponent {
public:
    ~ObjectContext() override;
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace engine
