#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Scene.hpp"
#include "engine/di/ContextComponent.hpp"

namespace engine {

class ObjectContext;

// A context covering a whole scene, and that scene's injector: the base of ProjectContext (the
// persistent scene) and SceneContext (a loaded scene).
//
// - It starts at the first of: the scene beginning to wake, a hierarchy about to be injected, a
//   component to inject; always before any component of the scene is injected.
// - Before a hierarchy is injected (a scene's roots, a spawned object) it starts the
//   ObjectContexts found in it, outer ones first; each nests in the context of the object
//   above it (or in the context that spawned it through Context::Spawn).
// - A component is injected through the nearest object context above it (its own object
//   included), through the context that spawned its root, or else through this context.
// - It ends when its object is destroyed (scene unload, application end), ending the nested
//   contexts first, and stops being its scene's injector.
class SceneWideContext : public ContextComponent, public Injector {
public:
    ~SceneWideContext() override;

    void BeginScene(Scene& scene) override;
    void BeforeInject(SceneObject& root) override;
    void InjectComponent(Component& component) override;

    void OnCreate() override;
    void OnDestroy() override;

    // Starts the context now if it has not started.
    void EnsureStarted();
    // The context that injects components on `object`.
    Context& ContextFor(const SceneObject& object);
    // True while the scene's objects are being injected during its load (no spawning then).
    bool IsWaking() const;

protected:
    SceneWideContext() = default;
    // The context this one nests in, or null.
    virtual Context* FindParentContext() = 0;
    virtual std::string MakeLabel() const = 0;

private:
    friend class Context;

    struct Route {
        Ref<SceneObject> object;
        Context* context;
    };
    struct Scan {
        std::vector<SceneObject*> objects;
        std::vector<ObjectContext*> contexts;
        std::vector<ComponentInstaller*> installers;
        std::vector<ComponentInstaller*> chosen;
    };
    struct Deferred {
        Context* context;
        std::function<void()> action;
    };

    void StartObjectContexts(Scan& scan);
    void AddRoute(SceneObject& object, Context& context);
    void SweepRoutes();
    // Drops everything kept for a context that ended.
    void ForgetContext(Context& context);
    void Defer(Context& context, std::function<void()> action);
    void RunDeferred();
    void Shutdown();

    std::unordered_map<const SceneObject*, Route> _routes;
    std::size_t _sweepAt = 64;
    Context* _adoptNext = nullptr;  // set by Context::Spawn for the hierarchy it spawns
    std::vector<Deferred> _deferred;
    Connection _loadedConnection;
    std::vector<std::unique_ptr<Scan>> _scans;  // one per nesting level of BeforeInject
    int _scanDepth = 0;
    bool _beganScene = false;
    bool _shutDown = false;
};

}  // namespace engine
