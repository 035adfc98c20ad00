#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.hpp"

namespace engine {

class Component;

namespace detail {

// The shared state of one subscription: the source keeps it to emit, the Subscription keeps it
// to dispose. Nothing is freed while a callback runs, so disposing inside one's own callback
// is safe.
struct SubscriptionCore {
    virtual ~SubscriptionCore() = default;
    bool alive() const { return !disposed && (!bound || lifetime.Get() != nullptr); }

    bool disposed = false;
    bool bound = false;
    Ref<Component> lifetime;
};

// Logs the exception being handled by an emission and disposes the subscription.
void ReportEmissionFailure(SubscriptionCore& core) noexcept;

}  // namespace detail

// Owns a subscription: disposed when destroyed, or earlier by Dispose().
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<detail::SubscriptionCore> core)
        : _core(std::move(core)) {}
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            _core = std::move(other._core);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Dispose(); }

    void Dispose();
    // True when empty, disposed, completed (a timer that fired) or its bound component is gone.
    bool isDisposed() const { return !_core || !_core->alive(); }

    // Hands the subscription to `owner`'s life: it ends once the component is destroyed. This
    // object lets go of it (it becomes empty), so a temporary can be bound and dropped:
    // `Observable::Interval(1.0f).Subscribe(tick).AddTo(*this);`
    void AddTo(Component& owner);

private:
    std::shared_ptr<detail::SubscriptionCore> _core;
};

// Streams driven by the RoutineRunner on the host clock. Each emits an index (0, 1, 2...)
// at the Routines phase, after the routines and tasks, in subscription order. Subscribing
// starts the clock; nothing is emitted in the frame of the subscription.
class Observable {
public:
    // Once, at the first Routines phase of a later frame at which `seconds` have elapsed (the
    // unscaled host clock when `unscaled`), then the subscription completes.
    static Observable Timer(float seconds, bool unscaled = false);
    // Emission n is due when (n + 1) * seconds have elapsed; a pass emits every emission that
    // has come due. A period of 0 or less emits once per frame.
    static Observable Interval(float seconds, bool unscaled = false);
    // Once per frame, from the next frame on.
    static Observable EveryUpdate();

    // Logs an error and returns an empty subscription when there is no application.
    Subscription Subscribe(std::function<void(std::int64_t)> onNext) const;
    template <class F>
    requires(!std::is_invocable_v<F&, std::int64_t> && std::is_invocable_v<F&>) Subscription
        Subscribe(F onNext)
    const {
        return Subscribe(std::function<void(std::int64_t)>(
            [f = std::move(onNext)](std::int64_t) mutable { f(); }));
    }

    enum class Kind { Timer, Interval, EveryUpdate };
    Kind kind() const { return _kind; }
    float seconds() const { return _seconds; }
    bool unscaled() const { return _unscaled; }

private:
    Observable(Kind kind, float seconds, bool unscaled)
        : _kind(kind), _seconds(seconds), _unscaled(unscaled) {}

    Kind _kind;
    float _seconds;
    bool _unscaled;
};

// A value with no content, for subjects that only say "it happened".
struct Unit {
    friend bool operator==(Unit, Unit) { return true; }
};

// Multicasts OnNext to its subscribers, in subscription order. Subscribers added during an
// OnNext wait for the next one; a subscription disposed during an OnNext gets no further call.
template <class T>
class Subject {
public:
    Subject() = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    Subscription Subscribe(std::function<void(const T&)> onNext) {
        if (_depth == 0) Compact();
        auto node = std::make_shared<Node>();
        node->onNext = std::move(onNext);
        _nodes.push_back(node);
        return Subscription(std::move(node));
    }
    template <class F>
    requires(!std::is_invocable_v<F&, const T&> && std::is_invocable_v<F&>) Subscription
        Subscribe(F onNext) {
        return Subscribe(
            std::function<void(const T&)>([f = std::move(onNext)](const T&) mutable { f(); }));
    }

    void OnNext(const T& value) {
        ++_depth;
        const std::size_t count = _nodes.size();
        for (std::size_t i = 0; i < count; ++i) {
            Node* node = _nodes[i].get();
            if (!node->alive()) continue;
            try {
                node->onNext(value);
            } catch (...) {
                detail::ReportEmissionFailure(*node);
            }
        }
        if (--_depth == 0) Compact();
    }

    bool hasObservers() const {
        return std::any_of(_nodes.begin(), _nodes.end(), [](const auto& n) { return n->alive(); });
    }

private:
    struct Node : detail::SubscriptionCore {
        std::function<void(const T&)> onNext;
    };

    void Compact() {
        std::erase_if(_nodes, [](const std::shared_ptr<Node>& n) { return !n->alive(); });
    }

    std::vector<std::shared_ptr<Node>> _nodes;
    int _depth = 0;
};

}  // namespace engine
