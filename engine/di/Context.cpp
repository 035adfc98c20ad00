/*
 * Stores what each type is bound to and turns a request for a type into an object. A request
 * searches the sorted index of its own context, then of each parent outwards, and the first
 * context holding a usable binding produces the object from that binding's source. Start fills the
 * index through installers, makes the eager services and then initialises them. End undoes this
 * from the nested contexts inwards, and the destructor runs End before it frees the services.
 */
#include "engine/di/Context.hpp"

#include <algorithm>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/di/SceneWideContext.hpp"

namespace engine {

namespace detail {

void ReportSecondSource(const Binding& binding, std::string_view label) {
    Log::Error("Binding of " + TypeName(*binding.type) + " in " + std::string(label) +
               " was given a second source; the first one is kept.");
}

void ReportBadBinding(const Binding& binding, std::string_view label, std::string_view why) {
    Log::Error("Binding of " + TypeName(*binding.type) + " in " + std::string(label) + ": " +
               std::string(why) + "; the binding has no source.");
}

}  // namespace detail

Context::Context() : _life(new detail::LifeBlock{}) {}

Context::~Context() {
    End();
    if (_parent) _parent->RemoveChild(this);
    // Nested contexts are only linked here, not owned, so they are cut loose; a later lookup or
    // signal from one must not follow a pointer to this context.
    for (Context* child : _children) {
        child->_parent = nullptr;
        child->_bus.SetParent(nullptr);
    }
    _children.clear();
    // These lists hold raw pointers to objects that _owned deletes, so they are emptied first.
    _pools.clear();
    _toInitialize.clear();
    _disposables.clear();
    while (!_owned.empty()) _owned.pop_back();  // newest first
    // The block is marked dead before this context lets go of it, because it must not be touched
    // after Release.
    _life->alive = false;
    detail::Release(_life);
}

void Context::SetParent(Context* parent) {
    if (parent == _parent) return;
    // Walks outwards from the new parent. If B already nests in A, then A.SetParent(B) visits B,
    // then A, and is refused. A loop in the chain would keep ResolveBinding walking forever for a
    // type bound nowhere.
    for (const Context* c = parent; c; c = c->_parent) {
        if (c == this) {
            Log::Error(_label + " cannot nest in itself; parent not set.");
            return;
        }
    }
    if (_parent) _parent->RemoveChild(this);
    _parent = parent;
    _bus.SetParent(parent ? &parent->_bus : nullptr);
    if (parent) parent->_children.push_back(this);
}

void Context::RemoveChild(Context* child) {
    std::erase(_children, child);
}

// The returned reference stays valid while more bindings are added, because the vector holds
// pointers and only those move when it grows.
detail::Binding& Context::AddBinding(std::size_t key, const std::type_info& type,
                                     const detail::Lookups* lookups) {
    auto binding = std::make_unique<detail::Binding>();
    binding->key = key;
    binding->type = &type;
    binding->lookups = lookups;
    detail::Binding& result = *binding;
    _bindings.push_back(std::move(binding));
    // upper_bound places a new entry after those with an equal key, so binding order survives
    // within a key. With keys 3, 7, 7, 9, a new 7 goes in at index 3. Find and ReportDuplicates
    // rely on this to treat the earliest binding as the first.
    const auto at = std::upper_bound(_index.begin(), _index.end(), key,
                                     [](std::size_t k, const Keyed& e) { return k < e.key; });
    _index.insert(at, Keyed{key, &result});
    return result;
}

void Context::Install(Installer& installer) {
    if (std::find(_installed.begin(), _installed.end(), &installer) != _installed.end()) return;
    // Recorded before it runs, so an installer that is reached again from its own InstallBindings
    // returns at once.
    _installed.push_back(&installer);
    // Installers can nest. Restoring the outer one afterwards lets its later FromOwnObject calls
    // use its own object again.
    Installer* previous = _installing;
    ComponentInstaller* previousComponent = _installingComponent;
    _installing = &installer;
    // Null for an installer that is not a scene-object component; FromOwnObject then reports a bad
    // binding.
    _installingComponent = dynamic_cast<ComponentInstaller*>(&installer);
    installer.InstallBindings(*this);
    _installing = previous;
    _installingComponent = previousComponent;
}

bool Context::HasInstalled(const Installer& installer) const {
    return std::find(_installed.begin(), _installed.end(), &installer) != _installed.end();
}

void Context::Start(const std::vector<Installer*>& installers) {
    if (_started) return;
    _started = true;  // anything reached from here sees a started context
    for (Installer* installer : installers)
        if (installer) Install(*installer);
    // Runs once all installers are done, so duplicates across different installers are caught too.
    ReportDuplicates();
    // Index loop: making one may bind more.
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        detail::Binding& binding = *_bindings[i];
        // An eager service may already exist because an earlier one asked for it as a dependency.
        if (binding.eager && !binding.hasInstance) {
            Resolver request(this, nullptr, nullptr);
            Produce(binding, *binding.type, request, true);
        }
    }
    // Until here a new eager binding just joins the loop above. From here on it is made at the
    // moment it is bound, through MakeEager.
    _ready = true;
    RunInitializers();
}

void Context::MakeEager(detail::Binding& binding) {
    Resolver request(this, nullptr, nullptr);
    Produce(binding, *binding.type, request, true);
    if (_ready) RunInitializers();
}

void Context::RunInitializers() {
    // An Initialize that binds another eager service lands here again. The nested call returns,
    // and the outer loop, which rereads the size on each pass, reaches the added entry after those
    // already queued.
    if (_initializing) return;
    _initializing = true;
    for (std::size_t i = 0; i < _toInitialize.size(); ++i) _toInitialize[i]->Initialize();
    _toInitialize.clear();
    _initializing = false;
}

void Context::End() {
    if (_ended) return;
    _ended = true;
    // Ending a child may shrink the list, so the index is checked again before use. With three
    // children, if ending the one at 2 leaves a single child, index 1 is skipped and index 0 still
    // ends.
    for (std::size_t i = _children.size(); i-- > 0;)
        if (i < _children.size()) _children[i]->End();
    // Services are disposed while pool items still exist, so Dispose can still reach them.
    for (std::size_t i = _disposables.size(); i-- > 0;) _disposables[i]->Dispose();
    for (std::size_t i = _pools.size(); i-- > 0;) _pools[i]->DestroyItems();
    _bus.RemoveForwarded();
    if (_host) _host->ForgetContext(*this);
}

// Equal keys lie side by side in the index, so one pass is enough. Three unconditional bindings of
// a type give two reports. Interface aliases count as well: two services listing the same
// interface are reported.
void Context::ReportDuplicates() const {
    const detail::Binding* first = nullptr;
    for (const Keyed& entry : _index) {
        if (first && first->key != entry.key) first = nullptr;
        if (entry.binding->requesterKind) continue;
        if (!first) {
            first = entry.binding;
        } else {
            Log::Error(detail::TypeName(*entry.binding->type) + " is bound twice in " + _label +
                       "; the first binding is used.");
        }
    }
}

detail::Binding* Context::Find(std::size_t key, const Resolver& request) const {
    auto it = std::lower_bound(_index.begin(), _index.end(), key,
                               [](const Keyed& e, std::size_t k) { return e.key < k; });
    detail::Binding* fallback = nullptr;
    for (; it != _index.end() && it->key == key; ++it) {
        detail::Binding* binding = it->binding;
        if (!binding->requesterKind) {
            // A component request is tested by dynamic_cast, a service request by exact type. A
            // request with neither, as from Context::Resolve, matches no conditional binding and
            // can only get the fallback.
            if (!fallback) fallback = binding;
        } else if (request._requester ? binding->requesterMatches(request._requester)
                                      : request._requesterType &&
                                            *request._requesterType == *binding->requesterKind) {
            return binding;
        }
    }
    return fallback;
}

// The search stops at the nearest context with a usable binding, even if that binding then fails;
// outer contexts are not tried. Produce runs on the context that holds the binding, so its scene,
// root and ownership apply, while the request still names the original requester.
detail::Found Context::ResolveBinding(std::size_t key, const std::type_info& type,
                                      const Resolver& request, bool report) {
    for (Context* context = this; context; context = context->_parent)
        if (detail::Binding* binding = context->Find(key, request))
            return context->Produce(*binding, type, request, report);
    if (report) ReportFailure(type, request, "nothing is bound in " + _label + " or around it");
    return {};
}

detail::Found Context::Produce(detail::Binding& binding, const std::type_info& asked,
                               const Resolver& request, bool report) {
    using detail::Source;
    const auto fail = [&](const std::string& reason) -> detail::Found {
        if (report) ReportFailure(asked, request, reason);
        return {};
    };
    const auto cache = [&binding](const detail::Found& found) {
        binding.instance = found;
        binding.instanceLife = detail::LifeGuard(found.object);
        binding.hasInstance = true;
    };
    // A found component whose object has died no longer counts as cached, so the next request
    // searches again.
    const auto cached = [&binding] { return binding.hasInstance && !binding.instanceLife.dead(); };
    const auto typeName = [&binding] { return detail::TypeName(*binding.type); };

    switch (binding.source) {
        case Source::None:
            return fail("its binding in " + _label + " has no source");
        case Source::Instance:
            // A given instance cannot be found again, so its death is a lasting failure.
            if (binding.instanceLife.dead()) return fail("the bound instance was destroyed");
            return binding.instance;
        case Source::Hierarchy: {
            if (cached()) return binding.instance;
            detail::Found found;
            // The root wins over the scene, which keeps an object context's search inside its own
            // hierarchy.
            if (_root)
                found = binding.lookups->inChildren(*_root, true);
            else if (_scene)
                found = binding.lookups->inScene(*_scene);
            if (!found.value) return fail("no " + typeName() + " among the objects of " + _label);
            cache(found);
            return found;
        }
        case Source::Object: {
            if (cached()) return binding.instance;
            SceneObject* object = binding.object.Get();
            if (!object) return fail("the object bound in " + _label + " is gone");
            const detail::Found found = binding.lookups->onObject(*object);
            if (!found.value) return fail("no " + typeName() + " on '" + object->name() + "'");
            cache(found);
            return found;
        }
        case Source::New:
        case Source::Pool: {
            // No life check is needed, as the context owns what it made until its destructor.
            if (binding.hasInstance) return binding.instance;
            // If making A asks for B and making B asks for A, the second request for A arrives
            // with the flag set and fails instead of recursing without end.
            if (binding.making) return fail("it was asked for while being made (a cycle)");
            binding.making = true;
            const detail::Found found = binding.make(*this);
            binding.making = false;
            // Nothing is cached here, so the next request calls the factory again.
            if (!found.value) return fail("its factory made nothing");
            cache(found);
            return found;
        }
        case Source::Sibling:
        case Source::Children:
        case Source::Parents: {
            // The answer depends on who asks, so these three sources never cache it.
            const Component* requester = request._requester;
            if (!requester) return fail("its binding needs a requesting component");
            const SceneObject& object = requester->sceneObject();
            detail::Found found;
            const char* where = "";
            if (binding.source == Source::Sibling) {
                found = binding.lookups->onObject(object);
            } else if (binding.source == Source::Children) {
                found = binding.lookups->inChildren(object, binding.includeInactive);
                where = binding.includeInactive ? " or its children" : " or its active children";
            } else {
                found = binding.lookups->inParents(object);
                where = " or its parents";
            }
            if (!found.value)
                return fail("no " + typeName() + " on '" + object.name() + "'" + where);
            return found;
        }
        case Source::Alias: {
            const detail::Found found = Produce(*binding.target, asked, request, report);
            // The nested call has already reported the failure, under the interface that was asked
            // for.
            if (!found.value) return {};
            // An interface can sit at another address inside the object. If it lies 8 bytes in, a
            // service at 0x1000 must be returned as 0x1008, which a plain void pointer copy would
            // miss.
            return {binding.convert(found.value), found.object};
        }
    }
    return {};
}

void Context::ReportFailure(const std::type_info& asked, const Resolver& request,
                            std::string_view reason) const {
    Log::Error("Resolve<" + detail::TypeName(asked) + "> for " + request.RequesterName() + ": " +
               std::string(reason) + ".");
}

void Context::Inject(Component& component) {
    // typeid gives the component's concrete class, not Component.
    Resolver resolver(this, &component, &typeid(component));
    component.Inject(resolver);
}

void Context::OwnPool(std::unique_ptr<MemoryPoolBase> pool) {
    MemoryPoolBase* raw = pool.get();
    Own(std::move(pool));
    // Listed before Prefill, so End covers the items made there. The binding is still being made
    // at this point, so a request for this pool during Prefill fails as a cycle.
    _pools.push_back(raw);
    raw->Prefill();
}

SceneObject* Context::Spawn(const ObjectTemplate& objectTemplate, const Vector3& position,
                            const Quaternion& rotation, Transform* parent) {
    if (!objectTemplate.build) {
        Log::Error("Template '" + objectTemplate.name + "' has no builder; nothing spawned.");
        return nullptr;
    }
    // The parent's scene comes first, then this context's own, then the application's active
    // scene.
    Scene* target = parent ? &parent->sceneObject().scene() : _scene;
    if (!target && Application::HasCurrent())
        target = Application::Current().scenes().activeScene();
    if (!target) {
        Log::Error("No scene to spawn '" + objectTemplate.name + "' into from " + _label + ".");
        return nullptr;
    }
    auto* host = dynamic_cast<SceneWideContext*>(target->injector());
    if (host && host->IsWaking()) {
        Log::Error("'" + objectTemplate.name + "' cannot be spawned through " + _label +
                   " while scene '" + target->name() +
                   "' is still waking; spawn it from OnCreate or later.");
        return nullptr;
    }
    // Only the host that routes to this context can hand the new hierarchy to it.
    const bool adopt = host && host == _host;
    // Spawning can lead to further spawns from within, so the earlier value is kept and put back
    // rather than cleared.
    Context* previous = adopt ? host->_adoptNext : nullptr;
    if (adopt) host->_adoptNext = this;
    SceneObject& object = target->Spawn(objectTemplate, position, rotation, parent);
    if (adopt) host->_adoptNext = previous;
    return &object;
}

SceneObject* Context::Spawn(const ObjectTemplate& objectTemplate, Transform* parent) {
    return Spawn(objectTemplate, parent ? parent->position() : Vector3::zero(),
                 parent ? parent->rotation() : Quaternion::Identity(), parent);
}

// Without a waking host the action runs before this call returns, so callers cannot count on a
// delay.
void Context::WhenSceneReady(std::function<void()> action) {
    if (_host && _host->IsWaking())
        _host->Defer(*this, std::move(action));
    else
        action();
}

}  // namespace engine
