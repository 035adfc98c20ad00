#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Installer.hpp"
#include "engine/di/Internal.hpp"
#include "engine/di/Lifecycle.hpp"
#include "engine/di/MemoryPool.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"

namespace engine {

class Context;
class SceneWideContext;
template <class T>
class BindingBuilder;

namespace detail {

enum class Source {
    None,
    Hierarchy,
    Object,
    New,
    Instance,
    Sibling,
    Children,
    Parents,
    Pool,
    Alias
};

template <class T>
Found FoundOf(T* target) {
    return {const_cast<void*>(static_cast<const void*>(target)), ObjectOf(target)};
}

// The typed component searches a binding needs, made once per bound type.
struct Lookups {
    Found (*onObject)(const SceneObject& object);
    Found (*inChildren)(const SceneObject& object, bool includeInactive);
    Found (*inParents)(const SceneObject& object);
    Found (*inScene)(const Scene& scene);
};

template <class T>
const Lookups* LookupsFor() {
    if constexpr (std::is_class_v<T>) {
        static const Lookups lookups{
            [](const SceneObject& o) { return FoundOf(o.GetComponent<T>()); },
            [](const SceneObject& o, bool inactive) {
                return FoundOf(o.GetComponentInChildren<T>(inactive));
            },
            [](const SceneObject& o) { return FoundOf(o.GetComponentInParent<T>(true)); },
            [](const Scene& s) { return FoundOf(s.FindComponent<T>(true)); }};
        return &lookups;
    } else {
        return nullptr;
    }
}

template <class R>
bool RequesterIs(const Component* requester) {
    return dynamic_cast<const R*>(requester) != nullptr;
}

struct Binding {
    std::size_t key = 0;
    const std::type_info* type = nullptr;
    const Lookups* lookups = nullptr;
    Source source = Source::None;
    // Set by WhenRequestedBy: components match by dynamic_cast, plain services by exact type.
    bool (*requesterMatches)(const Component*) = nullptr;
    const std::type_info* requesterKind = nullptr;
    bool includeInactive = false;
    bool eager = false;
    Ref<SceneObject> object;              // Source::Object
    std::function<Found(Context&)> make;  // Source::New and Source::Pool
    Binding* target = nullptr;            // Source::Alias
    void* (*convert)(void*) = nullptr;    // Source::Alias
    Found instance;                       // the shared instance once found or made
    LifeGuard instanceLife;
    bool hasInstance = false;
    bool making = false;
};

}  // namespace detail

// A scope of bindings, signals and services: the project's, a scene's, or an object's.
//
// Contracts:
// - Contexts nest (project → scene → object). A binding made in a context is visible to it and
//   to every context nested in it; resolution walks outwards and the nearest binding wins.
//   Within one context a binding made WhenRequestedBy<R>() wins over the unconditional binding
//   of the same type for requesters that are an R. A second unconditional binding of the same
//   type in one context is an error; the first one is used.
// - Bindings are keyed by the type asked: Bind<AttackerBase>().FromSibling() finds any component
//   derived from AttackerBase.
// - Start (called once by the owning context component) runs the installers, then makes, in
//   binding order, the services bound with BindNewWithInterfaces and the pools, then
//   initialises the InitializeStep ones in the order they were made (a service made early as
//   another's dependency is initialised first). Other singles are found or made on first resolution
//   and kept (found components are looked up again if destroyed). A service made by the container
//   is default-constructed (or made by its factory), then its Inject(Resolver&) is called, with
//   this context as the resolving context.
// - End ends the nested contexts first (newest first), then disposes the DisposeStep services in
//   reverse order of creation, destroys pool items, and drops the signal subscriptions its bus
//   forwarded outwards. Services are freed when the context is destroyed.
// - Every context has its own SignalBus, linked to its parent's.
class Context {
public:
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    const std::string& label() const { return _label; }
    void SetLabel(std::string label) { _label = std::move(label); }
    Context* parent() const { return _parent; }
    // Links this context (and its bus) under `parent`; done before Start.
    void SetParent(Context* parent);
    SignalBus& signalBus() { return _bus; }
    // The scene whose objects a hierarchy binding searches, and where Spawn builds its objects.
    Scene* scene() const { return _scene; }
    // For an object context, the object whose hierarchy it covers.
    SceneObject* root() const { return _root; }
    void SetScope(Scene* scene, SceneObject* root) {
        _scene = scene;
        _root = root;
    }
    bool started() const { return _started; }
    bool ended() const { return _ended; }

    // --- Installing -----------------------------------------------------------------------

    template <class T>
    BindingBuilder<std::remove_cv_t<T>> Bind();

    // One service made eagerly at start and bound as T and as each listed interface. Listing
    // InitializeStep / DisposeStep makes the context initialise / dispose it.
    template <class T, class... I>
    BindingBuilder<T> BindNewWithInterfaces();
    template <class T, class... I, class F>
    BindingBuilder<T> BindNewWithInterfaces(F factory);

    // A MemoryPool<T> of items made from `objectTemplate`, resolvable as MemoryPool<T>.
    template <class T>
    BindingBuilder<MemoryPool<T>> BindPool(const ObjectTemplate& objectTemplate,
                                           int initialSize = 0);

    template <class S>
    SignalDeclaration DeclareSignal(SignalOptions options = {}) {
        return _bus.DeclareSignal<S>(options);
    }

    // Runs an installer now (at most once per installer and context).
    void Install(Installer& installer);
    bool HasInstalled(const Installer& installer) const;
    // The scene-object installer running now, if any ("own object" bindings use its object).
    ComponentInstaller* installingComponent() const { return _installingComponent; }

    // --- Lifetime -----------------------------------------------------------------------

    void Start(const std::vector<Installer*>& installers);
    void End();

    // --- Using ----------------------------------------------------------------------------

    // Resolution with no requesting component (for installers and tools).
    template <class T>
    T* Resolve() {
        return Resolver(this, nullptr, nullptr).Resolve<T>();
    }
    template <class T>
    T* TryResolve() {
        return Resolver(this, nullptr, nullptr).TryResolve<T>();
    }

    // Calls the component's Inject through this context.
    void Inject(Component& component);

    // Spawns the template (into the parent's scene, or this context's scene) and has its
    // components injected through this context, or through the ObjectContext on its root, which
    // then nests in this context. Into a scene that another context injects, that scene's
    // injector decides. Refused (logged, nullptr) while the target scene is still waking.
    SceneObject* Spawn(const ObjectTemplate& objectTemplate, const Vector3& position,
                       const Quaternion& rotation, Transform* parent = nullptr);
    SceneObject* Spawn(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);

    // Runs `action` now, or once the scene has finished waking when it is still waking.
    void WhenSceneReady(std::function<void()> action);

    detail::LifeBlock* lifeBlock() const { return _life; }

private:
    friend class Resolver;
    friend class SceneWideContext;
    template <class T>
    friend class BindingBuilder;

    detail::Binding& AddBinding(std::size_t key, const std::type_info& type,
                                const detail::Lookups* lookups);
    detail::Found ResolveBinding(std::size_t key, const std::type_info& type,
                                 const Resolver& request, bool report);
    detail::Binding* Find(std::size_t key, const Resolver& request) const;
    detail::Found Produce(detail::Binding& binding, const std::type_info& asked,
                          const Resolver& request, bool report);
    void ReportFailure(const std::type_info& asked, const Resolver& request,
                       std::string_view reason) const;
    void ReportDuplicates() const;
    // Makes an eager binding's instance, and initialises it once the context is started.
    void MakeEager(detail::Binding& binding);
    void RunInitializers();

    template <class U>
    void Own(std::unique_ptr<U> owned) {
        _owned.emplace_back(owned.release(), [](void* p) { delete static_cast<U*>(p); });
    }
    // Takes a service the container made: owns it, injects it, enrols its lifecycle steps.
    template <class T, class Impl>
    detail::Found Adopt(std::unique_ptr<Impl> service, bool initialize, bool dispose);
    void OwnPool(std::unique_ptr<MemoryPoolBase> pool);

    void RemoveChild(Context* child);

    std::string _label = "Context";
    Context* _parent = nullptr;
    std::vector<Context*> _children;
    Scene* _scene = nullptr;
    SceneObject* _root = nullptr;
    SceneWideContext* _host = nullptr;  // the scene injector that routes to this context
    int _routeCount = 0;                // routes the host keeps to this context

    std::vector<std::unique_ptr<detail::Binding>> _bindings;
    struct Keyed {
        std::size_t key;
        detail::Binding* binding;
    };
    // Sorted by key, binding order within a key: small for the many object contexts.
    std::vector<Keyed> _index;
    std::vector<Installer*> _installed;
    Installer* _installing = nullptr;
    ComponentInstaller* _installingComponent = nullptr;

    using Owned = std::unique_ptr<void, void (*)(void*)>;
    std::vector<Owned> _owned;  // in creation order
    std::vector<MemoryPoolBase*> _pools;
    std::vector<InitializeStep*> _toInitialize;
    std::vector<DisposeStep*> _disposables;  // in creation order

    SignalBus _bus;
    detail::LifeBlock* _life;
    bool _started = false;
    bool _ready = false;  // Start has made its eager services
    bool _initializing = false;
    bool _ended = false;
};

// Describes one binding fluently: Bind<T>().FromX()[.WhenRequestedBy<R>()], in either order.
template <class T>
class BindingBuilder {
public:
    // One shared instance: the first T among the context's objects (the scene's objects, or an
    // object context's hierarchy), inactive objects included.
    BindingBuilder& FromHierarchy() {
        RequireClass();
        return Set(detail::Source::Hierarchy);
    }
    // One shared instance: the T on the installer's own object (inside a ComponentInstaller).
    BindingBuilder& FromOwnObject();
    // One shared instance: the T on the given object.
    BindingBuilder& FromObject(SceneObject& object) {
        RequireClass();
        if (TrySet(detail::Source::Object)) _binding->object = Ref<SceneObject>(object);
        return *this;
    }
    // One shared instance made by the container: default-constructed, then injected.
    template <class Impl = T>
    BindingBuilder& FromNew();
    // One shared instance made by `factory(Resolver&)`, which returns a std::unique_ptr to T or
    // to a class derived from it; then injected if it has Inject(Resolver&).
    template <class F>
    BindingBuilder& FromFactory(F factory);
    // One shared instance given by the installer (an asset or an object it holds).
    BindingBuilder& FromInstance(T* instance);
    // Per requester: the T on the requesting component's own object.
    BindingBuilder& FromSibling() {
        RequireClass();
        return Set(detail::Source::Sibling);
    }
    // Per requester: the first T on the requester's object or below it.
    BindingBuilder& FromChildren(bool includeInactive = false) {
        RequireClass();
        if (TrySet(detail::Source::Children)) _binding->includeInactive = includeInactive;
        return *this;
    }
    // Per requester: the first T on the requester's object or above it, inactive included.
    BindingBuilder& FromParents() {
        RequireClass();
        return Set(detail::Source::Parents);
    }
    // Applies only when the requester is an R (or, for a plain service, exactly an R).
    template <class R>
    BindingBuilder& WhenRequestedBy() {
        _binding->requesterMatches = &detail::RequesterIs<R>;
        _binding->requesterKind = &typeid(R);
        return *this;
    }

private:
    friend class Context;

    BindingBuilder(Context& context, detail::Binding& binding)
        : _context(&context), _binding(&binding) {}

    static constexpr void RequireClass() {
        static_assert(std::is_class_v<T>, "component bindings need a class type");
    }
    BindingBuilder& Set(detail::Source source) {
        (void)TrySet(source);
        return *this;
    }
    bool TrySet(detail::Source source);

    Context* _context;
    detail::Binding* _binding;
};

namespace detail {
void ReportSecondSource(const Binding& binding, std::string_view label);
void ReportBadBinding(const Binding& binding, std::string_view label, std::string_view why);

template <class Impl>
void InjectService(Impl& service, Context& context) {
    if constexpr (requires(Impl & s, Resolver & r) { s.Inject(r); }) {
        Resolver resolver(context, typeid(Impl));
        service.Inject(resolver);
    } else {
        (void)service;
        (void)context;
    }
}
}  // namespace detail

// --- Context templates ------------------------------------------------------------------------

template <class T>
BindingBuilder<std::remove_cv_t<T>> Context::Bind() {
    using U = std::remove_cv_t<T>;
    detail::Binding& binding =
        AddBinding(detail::KeyOf<detail::BindingKeys, U>(), typeid(U), detail::LookupsFor<U>());
    return BindingBuilder<U>(*this, binding);
}

template <class T, class Impl>
detail::Found Context::Adopt(std::unique_ptr<Impl> service, bool initialize, bool dispose) {
    if (!service) return {};
    Impl* raw = service.get();
    Own(std::move(service));
    detail::InjectService(*raw, *this);
    if constexpr (std::is_base_of_v<InitializeStep, Impl>)
        if (initialize) _toInitialize.push_back(raw);
    if constexpr (std::is_base_of_v<DisposeStep, Impl>)
        if (dispose) _disposables.push_back(raw);
    return detail::FoundOf(static_cast<T*>(raw));
}

template <class T, class... I>
BindingBuilder<T> Context::BindNewWithInterfaces() {
    return BindNewWithInterfaces<T, I...>([](Resolver&) { return std::make_unique<T>(); });
}

template <class T, class... I, class F>
BindingBuilder<T> Context::BindNewWithInterfaces(F factory) {
    static_assert((std::is_base_of_v<I, T> && ...), "T must derive from every listed interface");
    static_assert(!std::is_base_of_v<Component, T>, "components are not made by the container");
    constexpr bool initialize = (std::is_same_v<I, InitializeStep> || ...);
    constexpr bool dispose = (std::is_same_v<I, DisposeStep> || ...);
    BindingBuilder<T> builder = Bind<T>();
    detail::Binding& main = *builder._binding;
    main.source = detail::Source::New;
    main.eager = true;
    main.make = [factory](Context& context) mutable -> detail::Found {
        Resolver resolver(context, typeid(T));
        auto made = factory(resolver);
        using Made = typename decltype(made)::element_type;
        static_assert(std::is_base_of_v<T, Made>, "the factory makes a T");
        return context.Adopt<T, Made>(std::move(made), initialize, dispose);
    };
    // The lifecycle interfaces enrol the steps; the others become bindings of their own.
    auto alias = [&]<class Interface>() {
        if constexpr (!std::is_same_v<Interface, InitializeStep> &&
                      !std::is_same_v<Interface, DisposeStep> && !std::is_same_v<Interface, T>) {
            detail::Binding& binding =
                AddBinding(detail::KeyOf<detail::BindingKeys, Interface>(), typeid(Interface),
                           detail::LookupsFor<Interface>());
            binding.source = detail::Source::Alias;
            binding.target = &main;
            binding.convert = [](void* p) -> void* {
                return static_cast<Interface*>(static_cast<T*>(p));
            };
        }
    };
    (alias.template operator()<I>(), ...);
    (void)alias;
    if (_ready) MakeEager(main);
    return builder;
}

template <class T>
BindingBuilder<MemoryPool<T>> Context::BindPool(const ObjectTemplate& objectTemplate,
                                                int initialSize) {
    BindingBuilder<MemoryPool<T>> builder = Bind<MemoryPool<T>>();
    detail::Binding& binding = *builder._binding;
    binding.source = detail::Source::Pool;
    binding.eager = true;
    const ObjectTemplate* source = &objectTemplate;
    binding.make = [source, initialSize](Context& context) -> detail::Found {
        auto pool = std::make_unique<MemoryPool<T>>(context, *source, initialSize);
        MemoryPool<T>* raw = pool.get();
        context.OwnPool(std::move(pool));
        return {raw, nullptr};
    };
    if (_ready) MakeEager(binding);
    return builder;
}

// --- BindingBuilder templates -----------------------------------------------------------------

template <class T>
bool BindingBuilder<T>::TrySet(detail::Source source) {
    if (_binding->source != detail::Source::None) {
        detail::ReportSecondSource(*_binding, _context->label());
        return false;
    }
    _binding->source = source;
    return true;
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::FromOwnObject() {
    RequireClass();
    ComponentInstaller* installer = _context->installingComponent();
    if (!installer) {
        detail::ReportBadBinding(*_binding, _context->label(),
                                 "FromOwnObject outside a scene-object installer");
        return *this;
    }
    if (TrySet(detail::Source::Object))
        _binding->object = Ref<SceneObject>(installer->sceneObject());
    return *this;
}

template <class T>
template <class Impl>
BindingBuilder<T>& BindingBuilder<T>::FromNew() {
    static_assert(std::is_base_of_v<T, Impl>, "FromNew<Impl>: Impl must derive from T");
    static_assert(!std::is_base_of_v<Component, Impl>, "components are not made by the container");
    static_assert(std::is_default_constructible_v<Impl>, "FromNew needs a default constructor");
    if (TrySet(detail::Source::New)) {
        _binding->make = [](Context& context) -> detail::Found {
            return context.Adopt<T, Impl>(std::make_unique<Impl>(), false, false);
        };
    }
    return *this;
}

template <class T>
template <class F>
BindingBuilder<T>& BindingBuilder<T>::FromFactory(F factory) {
    if (TrySet(detail::Source::New)) {
        _binding->make = [factory = std::move(factory)](Context& context) mutable {
            Resolver resolver(context, typeid(T));
            auto made = factory(resolver);
            using Made = typename decltype(made)::element_type;
            static_assert(std::is_base_of_v<T, Made>, "the factory makes a T");
            static_assert(!std::is_base_of_v<Component, Made>,
                          "components are not made by the container");
            return context.Adopt<T, Made>(std::move(made), false, false);
        };
    }
    return *this;
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::FromInstance(T* instance) {
    if (!instance) {
        detail::ReportBadBinding(*_binding, _context->label(), "FromInstance(nullptr)");
        return *this;
    }
    if (TrySet(detail::Source::Instance)) {
        _binding->instance = detail::FoundOf(instance);
        _binding->instanceLife = detail::LifeGuard(_binding->instance.object);
        _binding->hasInstance = true;
    }
    return *this;
}

}  // namespace engine
