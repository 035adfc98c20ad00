#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/di/Internal.hpp"

namespace engine {

class Context;
class SignalBus;
template <class T>
class Lazy;

namespace detail {

// A resolved pointer and the engine object behind it (if any), so caches can tell when it dies.
struct Found {
    void* value = nullptr;
    const Object* object = nullptr;
};

// Reaches a context while it exists; reads as null once it is destroyed.
class ContextLink {
public:
    ContextLink() = default;
    explicit ContextLink(Context& context);
    Context* Get() const { return _context && !_life.dead() ? _context : nullptr; }
    bool empty() const { return _context == nullptr; }

private:
    Context* _context = nullptr;
    LifeGuard _life;
};

void ReportLazyUnreachable(const std::type_info& type, bool neverInjected);

}  // namespace detail

// What Inject(Resolver&) receives, for a component or a plain service.
//
// - Resolve<T>() walks from the requester's context outwards; the nearest context with a binding
//   of T wins, and within a context a binding made for the requester's kind (WhenRequestedBy)
//   wins over the unconditional one. nullptr and an error naming T and the requester when
//   nothing is bound or the bound component cannot be found.
// - TryResolve<T>() is the same without the error.
// - ResolveLazy<T>() resolves nothing now: the handle resolves on its first Get(), for the same
//   requester.
// - Resolve<SignalBus>() is the nearest bus (every context has one).
class Resolver {
public:
    // A component asking, through the context that injects it.
    Resolver(Context& context, Component* requester);
    // A plain service asking, through the context that made it.
    Resolver(Context& context, const std::type_info& serviceType);

    template <class T>
    T* Resolve() {
        return Get<T>(true);
    }
    template <class T>
    T* TryResolve() {
        return Get<T>(false);
    }
    template <class T>
    Lazy<T> ResolveLazy() const {
        return Lazy<T>(*_context, _requester, _requesterType);
    }

    SignalBus& signalBus() const;
    // The requesting component; null for plain services.
    Component* requester() const { return _requester; }
    // The requester's type (a component's dynamic type or the service's); null for the context.
    const std::type_info* requesterType() const { return _requesterType; }
    Context& context() const { return *_context; }
    // For log lines: "Type on 'object'", the service type, or the context.
    std::string RequesterName() const;

    detail::Found ResolveKey(std::size_t key, const std::type_info& type, bool report) const;

private:
    template <class T>
    friend class Lazy;
    friend class Context;

    Resolver(Context* context, Component* requester, const std::type_info* requesterType)
        : _context(context), _requester(requester), _requesterType(requesterType) {}

    template <class T>
    T* Get(bool report) {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<U, SignalBus>) {
            return &signalBus();
        } else {
            return static_cast<U*>(
                ResolveKey(detail::KeyOf<detail::BindingKeys, U>(), typeid(U), report).value);
        }
    }

    Context* _context;
    Component* _requester;
    const std::type_info* _requesterType;
};

// A dependency resolved on first use. Get() resolves through the context and requester it was
// made for (logging like Resolve<T>() on failure) and keeps the result; a cached engine object
// that is destroyed is looked up again on the next Get(). Once the context is gone Get() logs an
// error and returns nullptr.
template <class T>
class Lazy {
public:
    Lazy() = default;

    T* Get() {
        if (_value && !_valueLife.dead()) return _value;
        _value = nullptr;
        Context* context = _context.Get();
        if (!context) {
            detail::ReportLazyUnreachable(typeid(T), _context.empty());
            return nullptr;
        }
        Resolver resolver(context, _requester.Get(), _requesterType);
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<U, SignalBus>) {
            _value = &resolver.signalBus();
        } else {
            const detail::Found found =
                resolver.ResolveKey(detail::KeyOf<detail::BindingKeys, U>(), typeid(U), true);
            _value = static_cast<U*>(found.value);
            _valueLife = detail::LifeGuard(found.object);
        }
        return _value;
    }
    T* operator->() { return Get(); }
    bool IsResolved() const { return _value && !_valueLife.dead(); }

private:
    friend class Resolver;

    Lazy(Context& context, Component* requester, const std::type_info* requesterType)
        : _context(context), _requester(requester), _requesterType(requesterType) {}

    detail::ContextLink _context;
    Ref<Component> _requester;
    const std::type_info* _requesterType = nullptr;
    T* _value = nullptr;
    detail::LifeGuard _valueLife;
};

}  // namespace engine
