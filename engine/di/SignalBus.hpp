#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Internal.hpp"

namespace engine {

struct SignalOptions {
    // Nobody is expected to listen: firing it with no subscriber logs nothing at all.
    bool optional = false;
    // The name used in log lines; the signal type's name by default.
    std::string_view name = {};
};

namespace detail {

template <class M>
struct MemberHandler {
    static constexpr bool valid = false;
};
template <class U, class A>
struct MemberHandler<void (U::*)(A)> {
    static constexpr bool valid = true;
    static constexpr bool takesSignal = true;
    using Target = U;
    using Arg = std::remove_cvref_t<A>;
};
template <class U, class A>
struct MemberHandler<void (U::*)(A) const> {
    static constexpr bool valid = true;
    static constexpr bool takesSignal = true;
    using Target = const U;
    using Arg = std::remove_cvref_t<A>;
};
template <class U>
struct MemberHandler<void (U::*)()> {
    static constexpr bool valid = true;
    static constexpr bool takesSignal = false;
    using Target = U;
    using Arg = void;
};
template <class U>
struct MemberHandler<void (U::*)() const> {
    static constexpr bool valid = true;
    static constexpr bool takesSignal = false;
    using Target = const U;
    using Arg = void;
};

// One address per (target class, member pointer type); with the target and the member it tells
// member handlers apart.
template <class Target, class M>
inline char handlerKind = 0;

inline constexpr std::size_t kMethodBytes = 2 * sizeof(void*);

struct SubscriptionRecord {
    std::uint64_t id = 0;
    Connection slot;
    const void* target = nullptr;  // null for lambdas
    const void* kind = nullptr;
    alignas(void*) unsigned char method[kMethodBytes] = {};
    // The subscriber's life, when it is an engine object; valid while the record exists
    // because its handler holds a guard on it.
    LifeBlock* life = nullptr;
};

class SignalEntryBase {
public:
    explicit SignalEntryBase(std::string name) { SetName(name); }
    virtual ~SignalEntryBase() = default;

    const std::string& name() const { return _name; }
    void SetName(std::string_view name);
    // Built once, so a fire with no subscriber allocates nothing.
    const std::string& noSubscriberLine() const { return _noSubscriberLine; }

    bool RemoveById(std::uint64_t id, bool severed = false);
    // The copy subscribed last; returns its id, or 0.
    std::uint64_t RemoveByHandler(const void* target, const void* kind,
                                  const unsigned char* method);
    // Drops handlers whose object was destroyed without unsubscribing.
    void SweepDead();

    bool optional = false;
    std::vector<SubscriptionRecord> records;

protected:
    virtual void RemoveSlot(Connection slot, bool severed) = 0;

private:
    std::string _name;
    std::string _noSubscriberLine;
};

template <class S>
class SignalEntry final : public SignalEntryBase {
public:
    using SignalEntryBase::SignalEntryBase;

    void Fire(const S& signal) {
        if (records.empty()) {
            if (!optional) Log::Debug(noSubscriberLine());
            return;
        }
        event.Raise(signal);
    }

    Event<const S&> event;

protected:
    void RemoveSlot(Connection slot, bool severed) override {
        if (severed)
            event.Sever(slot);
        else
            event.Remove(slot);
    }
};

}  // namespace detail

// Returned by DeclareSignal to adjust the declaration fluently.
class SignalDeclaration {
public:
    SignalDeclaration& OptionalSubscriber(bool optional = true) {
        if (_entry) _entry->optional = optional;
        return *this;
    }
    SignalDeclaration& Named(std::string_view name) {
        if (_entry) _entry->SetName(name);
        return *this;
    }

private:
    friend class SignalBus;
    explicit SignalDeclaration(detail::SignalEntryBase* entry) : _entry(entry) {}
    detail::SignalEntryBase* _entry;
};

// Typed signals, declared per context.
//
// - A signal is any class type. It must be declared (DeclareSignal) on this bus or an outer one
//   before it is fired or subscribed to; otherwise an error naming it is logged and nothing
//   happens. The nearest declaration wins: an inner declaration hides an outer one.
// - A signal declared on an outer bus is forwarded there: subscribing or firing through an inner
//   bus reaches the outer bus's subscribers. Subscriptions an inner bus forwarded are removed
//   when it is destroyed (or RemoveForwarded is called), so an outer bus never calls into an
//   inner context that has ended. An outer bus must outlive its inner buses.
// - Handlers: an object with a member `void (T::*)(const S&)` or `void (T::*)()` (const or
//   not), or a callable taking `const S&` or nothing, which returns a Connection. The same
//   object and member subscribed twice runs twice; unsubscribing it removes the copy subscribed
//   last. A subscriber that is an engine object destroyed without unsubscribing is skipped.
// - Fire runs the subscribers synchronously in subscription order, with engine::Event's rules
//   for subscribing and unsubscribing while firing. Firing allocates nothing. A declared,
//   non-optional signal fired with no subscriber logs one Debug line; an optional one logs
//   nothing.
class SignalBus {
public:
    SignalBus() = default;
    explicit SignalBus(SignalBus* parent) : _parent(parent) {}
    ~SignalBus();
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    SignalBus* parent() const { return _parent; }
    void SetParent(SignalBus* parent) { _parent = parent; }

    // Declaring again on the same bus keeps the subscribers; the latest options win.
    template <class S>
    SignalDeclaration DeclareSignal(SignalOptions options = {}) {
        static_assert(std::is_class_v<S>, "signals are class types");
        const std::size_t key = Key<S>();
        if (key >= _entries.size()) _entries.resize(key + 1);
        auto& entry = _entries[key];
        if (!entry) {
            entry = std::make_unique<detail::SignalEntry<S>>(
                options.name.empty() ? detail::TypeName(typeid(S)) : std::string(options.name));
        } else if (!options.name.empty()) {
            entry->SetName(options.name);
        }
        entry->optional = options.optional;
        return SignalDeclaration(entry.get());
    }

    // Declared here or on an outer bus.
    template <class S>
    bool IsDeclared() const {
        return FindDeclaring(Key<S>()) != nullptr;
    }
    template <class S>
    bool IsDeclaredHere() const {
        return Local(Key<S>()) != nullptr;
    }

    // Member handler. The signal type comes from the handler unless it takes no argument, in
    // which case it is named: Subscribe<S>(this, &T::OnAny).
    template <class S = void, class T, class M>
    requires std::is_member_function_pointer_v<M> Connection Subscribe(T* target, M handler) {
        using H = detail::MemberHandler<M>;
        static_assert(H::valid, "a handler returns void and takes the signal or nothing");
        using Signal = std::conditional_t<std::is_void_v<S>, typename H::Arg, S>;
        static_assert(!std::is_void_v<Signal>, "name the signal: Subscribe<S>(target, handler)");
        static_assert(!H::takesSignal || std::is_same_v<typename H::Arg, Signal>,
                      "the handler takes another signal type");
        static_assert(sizeof(M) <= detail::kMethodBytes, "member function pointer too large");
        using Target = typename H::Target;
        Target* object = target;
        if (!object) {
            ReportNullTarget(typeid(Signal));
            return {};
        }
        detail::SubscriptionRecord record;
        record.target = static_cast<const void*>(object);
        record.kind = &detail::handlerKind<Target, M>;
        std::memcpy(record.method, &handler, sizeof(M));
        detail::LifeGuard guard(detail::ObjectOf(object));
        record.life = guard.block();
        return Add<Signal>(record, [object, handler, guard](const Signal& signal) {
            if (guard.dead()) return;
            if constexpr (H::takesSignal) {
                (object->*handler)(signal);
            } else {
                (void)signal;
                (object->*handler)();
            }
        });
    }

    // Callable handler taking `const S&` or nothing; remove it with the returned connection.
    template <class S, class F>
    requires(!std::is_member_function_pointer_v<std::remove_cvref_t<F>>) Connection
        Subscribe(F&& callable) {
        if constexpr (std::is_invocable_v<F&, const S&>) {
            return Add<S>(detail::SubscriptionRecord{}, std::forward<F>(callable));
        } else {
            static_assert(std::is_invocable_v<F&>, "a handler takes the signal or nothing");
            return Add<S>(detail::SubscriptionRecord{},
                          [f = std::forward<F>(callable)](const S&) mutable { f(); });
        }
    }

    // Removes the copy of this handler subscribed last. Returns whether one was found.
    template <class S = void, class T, class M>
    requires std::is_member_function_pointer_v<M>
    bool Unsubscribe(T* target, M handler) {
        using H = detail::MemberHandler<M>;
        static_assert(H::valid, "a handler returns void and takes the signal or nothing");
        using Signal = std::conditional_t<std::is_void_v<S>, typename H::Arg, S>;
        static_assert(!std::is_void_v<Signal>, "name the signal: Unsubscribe<S>(target, handler)");
        using Target = typename H::Target;
        Target* object = target;
        SignalBus* owner = FindDeclaring(Key<Signal>());
        if (!owner || !object) return false;
        alignas(void*) unsigned char bytes[detail::kMethodBytes] = {};
        std::memcpy(bytes, &handler, sizeof(M));
        const std::uint64_t id = owner->Local(Key<Signal>())
                                     ->RemoveByHandler(static_cast<const void*>(object),
                                                       &detail::handlerKind<Target, M>, bytes);
        if (id == 0) return false;
        if (owner != this) ForgetForwarded(id);
        return true;
    }

    bool Unsubscribe(Connection connection) { return End(connection, false); }

    // Subscribe, with a connection that unsubscribes when it ends (see ScopedConnection).
    template <class S = void, class T, class M>
    requires std::is_member_function_pointer_v<M>
    [[nodiscard]] ScopedConnection Connect(T* target, M handler) {
        return Scoped(Subscribe<S>(target, handler));
    }
    template <class S, class F>
    requires(!std::is_member_function_pointer_v<std::remove_cvref_t<F>>)
        [[nodiscard]] ScopedConnection Connect(F&& callable) {
        return Scoped(Subscribe<S>(std::forward<F>(callable)));
    }

    template <class S>
    void Fire(const S& signal) {
        const std::size_t key = Key<S>();
        for (SignalBus* bus = this; bus; bus = bus->_parent) {
            if (detail::SignalEntryBase* entry = bus->Local(key)) {
                static_cast<detail::SignalEntry<S>*>(entry)->Fire(signal);
                return;
            }
        }
        ReportUndeclared(typeid(S), "fired");
    }

    template <class S>
    void Fire() {
        Fire<S>(S{});
    }

    // Live subscriptions on the bus that declares the signal (0 when undeclared).
    template <class S>
    int SubscriberCount() const {
        const SignalBus* owner = FindDeclaring(Key<S>());
        return owner ? static_cast<int>(owner->Local(Key<S>())->records.size()) : 0;
    }

    // Removes from outer buses every subscription made through this bus.
    void RemoveForwarded();

private:
    struct Forwarded {
        std::uint64_t id;
        SignalBus* owner;
    };

    template <class S>
    static std::size_t Key() {
        return detail::KeyOf<detail::SignalKeys, std::remove_cv_t<S>>();
    }

    detail::SignalEntryBase* Local(std::size_t key) const {
        return key < _entries.size() ? _entries[key].get() : nullptr;
    }

    SignalBus* FindDeclaring(std::size_t key) const {
        for (const SignalBus* bus = this; bus; bus = bus->_parent)
            if (bus->Local(key)) return const_cast<SignalBus*>(bus);
        return nullptr;
    }

    template <class S, class F>
    Connection Add(detail::SubscriptionRecord record, F&& call) {
        const std::size_t key = Key<S>();
        SignalBus* owner = FindDeclaring(key);
        if (!owner) {
            ReportUndeclared(typeid(S), "subscribed to");
            return {};
        }
        auto* entry = static_cast<detail::SignalEntry<S>*>(owner->Local(key));
        entry->SweepDead();
        record.id = _nextId++;
        record.slot = entry->event.Add(std::forward<F>(call));
        entry->records.push_back(record);
        if (owner != this) _forwarded.push_back({record.id, owner});
        return Connection{record.id};
    }

    void ForgetForwarded(std::uint64_t id);
    bool End(Connection connection, bool severed);
    ScopedConnection Scoped(Connection connection);
    static void EndConnection(void* bus, std::uint64_t id, bool severed);
    static void ReportUndeclared(const std::type_info& signal, std::string_view what);
    static void ReportNullTarget(const std::type_info& signal);

    // Ids are unique across buses, so a connection can be removed through any of them.
    static inline std::uint64_t _nextId = 1;

    std::vector<std::unique_ptr<detail::SignalEntryBase>> _entries;
    std::vector<Forwarded> _forwarded;
    SignalBus* _parent = nullptr;
    // Made on the first Connect; tells connections whether the bus is still there.
    detail::LifeBlock* _life = nullptr;
};

}  // namespace engine
