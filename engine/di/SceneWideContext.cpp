/*
 * Runs injection for one scene: BeforeInject starts the object contexts of a hierarchy, then
 * InjectComponent asks ContextFor which context serves a component. The shared _routes map ties an
 * object to the context that serves it and what lies below it, and ContextFor climbs the parents
 * until a route matches. A context's _routeCount follows the routes pointing at it, so code that
 * adds or drops a route must adjust both. Work that has to wait for the scene to load sits in
 * _deferred, and Shutdown takes everything down once.
 */
#include "engine/di/SceneWideContext.hpp"

#include <algorithm>

#include "engine/core/Application.hpp"
#include "engine/core/FrameLoop.hpp"
#include "engine/core/Log.hpp"
#include "engine/di/ObjectContext.hpp"

namespace engine {

namespace {

// The object context of the scan nearest above `from` (its own object included), or null.
template <class Scan>
ObjectContext* NearestIn(const Scan& scan, const SceneObject& from) {
    // Climbing one parent at a time makes the nearest context win, whatever its place in the scan.
    // With contexts on A and on its child B, an object under B gets B's.
    for (const SceneObject* o = &from; o; o = o->parentObject())
        for (ObjectContext* context : scan.contexts)
            if (&context->sceneObject() == o) return context;
    return nullptr;
}

bool InsideObjectContext(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parentObject())
        if (o->GetComponent<ObjectContext>()) return true;
    return false;
}

}  // namespace

SceneWideContext::~SceneWideContext() {
    // After OnDestroy this returns at once, because _shutDown is already set.
    Shutdown();
}

void SceneWideContext::OnCreate() {
    Scene& scene = sceneObject().scene();
    if (scene.injector() == this) return;
    Log::Error(MakeLabel() + " on '" + name() +
               "' is not its scene's injector, so the scene was not injected through it; make "
               "it with Create.");
    // Fills only an empty place; an injector that is already set stays.
    if (!scene.injector()) scene.SetInjector(this);
}

void SceneWideContext::OnDestroy() {
    Shutdown();
}

void SceneWideContext::Shutdown() {
    if (_shutDown) return;
    // Set first, so a call that comes back here while contexts end returns at once and
    // EnsureStarted cannot start the context again.
    _shutDown = true;
    // Comes before the clearing below, since ForgetContext, which serves contexts that end, still
    // edits _deferred and _routes.
    _context.End();
    _deferred.clear();
    // The handler captured a bare `this`, so it must not stay connected after this object is gone.
    if (_loadedConnection && Application::HasCurrent())
        Application::Current().scenes().OnSceneLoaded.Remove(_loadedConnection);
    _loadedConnection = {};
    _routes.clear();
    Scene& scene = sceneObject().scene();
    if (scene.injector() == this) scene.SetInjector(nullptr);
}

void SceneWideContext::EnsureStarted() {
    if (_context.started() || _shutDown) return;
    Scene& scene = sceneObject().scene();
    _context.SetLabel(MakeLabel());
    _context.SetScope(&scene, nullptr);
    _context._host = this;
    Context* parent = FindParentContext();
    // A context set as its own parent would make the chain of parents endless.
    if (parent && parent != &_context) _context.SetParent(parent);
    std::vector<ComponentInstaller*> found;
    scene.FindComponents(found, true);
    // Installers under an object context belong to that context; StartObjectContexts picks them
    // up.
    std::erase_if(found, [](ComponentInstaller* installer) {
        return InsideObjectContext(installer->sceneObject());
    });
    _context.Start(GatherInstallers(found));
}

void SceneWideContext::BeginScene(Scene& scene) {
    if (&scene != &sceneObject().scene()) return;
    // Set before the start, so IsWaking already answers true for code that runs during it.
    _beganScene = true;
    EnsureStarted();
}

void SceneWideContext::BeforeInject(SceneObject& root) {
    EnsureStarted();
    Context* adopted = _adoptNext;
    // Cleared before any object context below starts: a spawn made there comes back into this
    // method and would otherwise take the same adoption.
    _adoptNext = nullptr;
    // A root without a parent falls back to _context anyway. Under a parent it needs the route, or
    // an object context higher up would claim it.
    if (adopted && (adopted != &_context || root.parentObject())) AddRoute(root, *adopted);

    // One scan per nesting level: starting an object context may spawn (pool items).
    if (_scanDepth == static_cast<int>(_scans.size())) _scans.push_back(std::make_unique<Scan>());
    // The scans sit behind unique_ptr, so this reference stays valid when a nested call grows
    // _scans. The outer call uses scan 0, a spawn inside it scan 1.
    Scan& scan = *_scans[static_cast<std::size_t>(_scanDepth++)];
    scan.objects.clear();
    scan.contexts.clear();
    scan.installers.clear();
    FrameLoop::CollectHierarchy(root, scan.objects);
    for (SceneObject* object : scan.objects) {
        for (const auto& component : object->components()) {
            if (auto* context = ComponentCast<ObjectContext>(component.get()))
                scan.contexts.push_back(context);
            else if (auto* installer = ComponentCast<ComponentInstaller>(component.get()))
                scan.installers.push_back(installer);
        }
    }
    if (!scan.contexts.empty()) StartObjectContexts(scan);
    // An installer outside any object context comes too late for the context it would serve.
    for (ComponentInstaller* installer : scan.installers) {
        if (NearestIn(scan, installer->sceneObject())) continue;
        Context& target = ContextFor(installer->sceneObject());
        // Installers that took part in the start, such as those EnsureStarted found in the scene,
        // pass silently; just latecomers are reported.
        if (!target.HasInstalled(*installer)) {
            Log::Warning("ComponentInstaller on '" + installer->name() + "' woke after " +
                         target.label() + " started; it does not run.");
        }
    }
    --_scanDepth;
}

void SceneWideContext::StartObjectContexts(Scan& scan) {
    // The scan is in hierarchy order, so an outer object context starts before inner ones.
    for (ObjectContext* objectContext : scan.contexts) {
        Context& context = objectContext->context();
        if (context.started()) continue;
        SceneObject& object = objectContext->sceneObject();
        if (object.GetComponent<ObjectContext>() != objectContext) {
            Log::Error("'" + object.name() +
                       "' has two ObjectContexts; the second one is ignored.");
            continue;
        }
        // Must be looked up before AddRoute below. Once the object has its route, ContextFor would
        // return this same context and it would become its own parent.
        Context& parent = ContextFor(object);
        context.SetLabel("ObjectContext '" + object.name() + "'");
        context.SetScope(&object.scene(), &object);
        context._host = this;
        context.SetParent(&parent);
        // Routed before Start, so a lookup made during the start already leads here.
        AddRoute(object, context);
        scan.chosen.clear();
        // Keeps inner installers out of the outer context: with contexts on A and its child B, an
        // installer on B is chosen for B and not for A.
        for (ComponentInstaller* installer : scan.installers)
            if (NearestIn(scan, installer->sceneObject()) == objectContext)
                scan.chosen.push_back(installer);
        context.Start(objectContext->GatherInstallers(scan.chosen));
    }
}

void SceneWideContext::InjectComponent(Component& component) {
    EnsureStarted();
    ContextFor(component.sceneObject()).Inject(component);
}

Context& SceneWideContext::ContextFor(const SceneObject& object) {
    if (_routes.empty()) return _context;
    for (const SceneObject* o = &object; o; o = o->parentObject()) {
        const auto it = _routes.find(o);
        if (it == _routes.end()) continue;
        // The map is keyed by address alone, so the Ref has to confirm that the object registered
        // there is still the one asked about.
        if (it->second.object.Get() == o) return *it->second.context;
        // A destroyed object's route, found again through a new object at the same address.
        --it->second.context->_routeCount;
        _routes.erase(it);
    }
    return _context;
}

bool SceneWideContext::IsWaking() const {
    return _beganScene && !sceneObject().scene().isLoaded();
}

void SceneWideContext::AddRoute(SceneObject& object, Context& context) {
    auto [it, inserted] = _routes.try_emplace(&object, Route{Ref<SceneObject>(object), &context});
    if (!inserted) {
        // The replaced context loses its count before the overwrite, while the route still names
        // it. Adding the same context again gives minus one, plus one: no change.
        --it->second.context->_routeCount;
        it->second = Route{Ref<SceneObject>(object), &context};
    }
    ++context._routeCount;
    if (_routes.size() >= _sweepAt) SweepRoutes();
}

void SceneWideContext::SweepRoutes() {
    std::erase_if(_routes, [](const auto& entry) {
        if (entry.second.object) return false;
        --entry.second.context->_routeCount;
        return true;
    });
    // The next sweep waits until the map has doubled, which spreads its cost over many additions:
    // 20 routes left give 64, 100 left give 200.
    _sweepAt = std::max<std::size_t>(64, _routes.size() * 2);
}

void SceneWideContext::ForgetContext(Context& context) {
    std::erase_if(_deferred, [&context](const Deferred& d) { return d.context == &context; });
    if (context._routeCount <= 0) return;
    // Tries the route of the context's own root by direct lookup. The full pass below runs just
    // when the count shows more, such as adopted hierarchies: a count of 3 drops to 2 here, and
    // the pass removes those.
    if (SceneObject* root = context.root()) {
        const auto it = _routes.find(root);
        if (it != _routes.end() && it->second.context == &context) {
            _routes.erase(it);
            --context._routeCount;
        }
    }
    if (context._routeCount > 0)
        std::erase_if(_routes,
                      [&context](const auto& entry) { return entry.second.context == &context; });
    context._routeCount = 0;
}

void SceneWideContext::Defer(Context& context, std::function<void()> action) {
    _deferred.push_back({&context, std::move(action)});
    // One connection serves all waiting actions.
    if (!_loadedConnection && Application::HasCurrent()) {
        _loadedConnection = Application::Current().scenes().OnSceneLoaded.Add(
            [this](std::string_view) { RunDeferred(); });
    }
}

void SceneWideContext::RunDeferred() {
    // The event carries a name that is not checked, so the scene's own state decides; until it is
    // loaded, the connection stays.
    if (!sceneObject().scene().isLoaded()) return;
    if (_loadedConnection && Application::HasCurrent())
        Application::Current().scenes().OnSceneLoaded.Remove(_loadedConnection);
    _loadedConnection = {};
    std::vector<Deferred> work;
    // Swapped out first, so an action that calls Defer adds to the emptied list, not to the one
    // being walked.
    work.swap(_deferred);
    for (Deferred& deferred : work) deferred.action();
}

}  // namespace engine
