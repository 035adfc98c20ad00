#pragma once

namespace engine {

// A service bound with BindNewWithInterfaces<T, InitializeStep, ...>() is initialised by its
// context once every eagerly made service of that context is made and injected.
class InitializeStep {
public:
    virtual ~InitializeStep() = default;
    virtual void Initialize() = 0;
};

// A service bound with BindNewWithInterfaces<T, DisposeStep, ...>() is disposed when its
// context ends, in reverse order of creation.
class DisposeStep {
public:
    virtual ~DisposeStep() = default;
    virtual void Dispose() = 0;
};

// Optional hooks of a pooled component: OnSpawned after its object is activated by Spawn,
// OnDespawned before Despawn deactivates it.
class Poolable {
public:
    virtual ~Poolable() = default;
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}
};

}  // namespace engine
