#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/core/StableChunkList.hpp"

namespace engine {

// Identifies a lambda handler so it can be removed again.
struct Connection {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// A multicast event.
//
// Handlers are an object with one of its member functions, or any callable (which returns a
// Connection). The same object and member added twice run twice; removing it once removes the
// copy added last. A raise runs the handlers that were there when it began, in the order they
// were added: handlers added during the raise wait for the next one, and handlers removed
// during the raise still run in the raises already going on (the delegate semantics the game
// was written against). Anyone holding the event may raise or clear it. Raising allocates
// nothing.
//
// Connect adds a handler and returns the ScopedConnection that removes exactly it; a handler
// connected on an engine object never runs once the object is destroyed.
template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        if (_life) {
            _life->alive = false;
            detail::Release(_life);
        }
    }

    template <class T, class M, class = std::enable_if_t<std::is_member_function_pointer_v<M>>>
    void Add(T* target, M method) {
        Append(MethodSlot(target, method));
    }

    template <class T, class M, class = std::enable_if_t<std::is_member_function_pointer_v<M>>>
    [[nodiscard]] ScopedConnection Connect(T* target, M method) {
        Slot slot = MethodSlot(target, method);
        if constexpr (std::is_base_of_v<Object, T>) {
            if (target) slot.life = LifeHold(target->LifeBlockOf());
        }
        slot.connection = _nextConnection++;
        const std::uint64_t id = slot.connection;
        Append(std::move(slot));
        return Scoped(id);
    }

    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...>>>
    [[nodiscard]] ScopedConnection Connect(F&& callable) {
        return Scoped(Add(std::forward<F>(callable)).id);
    }

    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...>>>
    Connection Add(F&& callable) {
        Slot slot;
        slot.callable = std::function<void(Args...)>(std::forward<F>(callable));
        slot.invoke = &InvokeCallable;
        slot.connection = _nextConnection++;
        Connection connection{slot.connection};
        Append(std::move(slot));
        return connection;
    }

    // Removes the copy of this handler added last. Returns whether one was found.
    template <class T, class M, class = std::enable_if_t<std::is_member_function_pointer_v<M>>>
    bool Remove(T* target, M method) {
        char bytes[kMethodSize] = {};
        std::memcpy(bytes, &method, sizeof(M));
        const void* key = static_cast<const void*>(target);
        auto invoke = &InvokeMethod<T, M>;
        for (std::size_t i = _slots.size(); i-- > 0;) {
            Slot& slot = _slots[i];
            if (!slot.removed && slot.target == key && slot.invoke == invoke &&
                std::memcmp(slot.method, bytes, kMethodSize) == 0) {
                MarkRemoved(slot);
                return true;
            }
        }
        return false;
    }

    bool Remove(Connection connection) { return connection && EndById(connection.id, false); }
    // Removes it from raises going on as well: for a handler whose target is going away.
    bool Sever(Connection connection) { return connection && EndById(connection.id, true); }

    // Removes every handler (raises in progress still finish with what they began with).
    void Clear() {
        for (std::size_t i = 0; i < _slots.size(); ++i)
            if (!_slots[i].removed) MarkRemoved(_slots[i]);
    }

    void Raise(Args... args) {
        const std::uint64_t raiseId = ++_raiseCount;
        const std::uint64_t lastSlot = _nextSlot;  // slots added from here on wait
        ++_depth;
        for (std::size_t i = 0; i < _slots.size(); ++i) {
            Slot& slot = _slots[i];
            if (slot.order >= lastSlot) break;
            if (slot.removed && raiseId > slot.removedAfterRaise) continue;
            if (slot.life.destroyed()) continue;
            slot.invoke(slot, args...);
        }
        if (--_depth == 0) Compact();
    }

    void operator()(Args... args) { Raise(args...); }

    bool Empty() const { return Count() == 0; }
    int Count() const {
        int live = 0;
        for (std::size_t i = 0; i < _slots.size(); ++i)
            if (!_slots[i].removed) ++live;
        return live;
    }

private:
    static constexpr std::size_t kMethodSize = 2 * sizeof(void*);

    // A share in a handler's engine object, to see that it was destroyed.
    class LifeHold {
    public:
        LifeHold() = default;
        explicit LifeHold(detail::LifeBlock* block) : _block(block) { detail::Retain(_block); }
        LifeHold(LifeHold&& other) noexcept : _block(std::exchange(other._block, nullptr)) {}
        LifeHold& operator=(LifeHold&& other) noexcept {
            if (this != &other) {
                detail::Release(_block);
                _block = std::exchange(other._block, nullptr);
            }
            return *this;
        }
        ~LifeHold() { detail::Release(_block); }
        bool destroyed() const { return _block && _block->destroyed; }

    private:
        detail::LifeBlock* _block = nullptr;
    };

    struct Slot {
        void (*invoke)(Slot&, Args...) = nullptr;
        const void* target = nullptr;
        alignas(void*) char method[kMethodSize] = {};
        std::function<void(Args...)> callable;
        std::uint64_t connection = 0;
        std::uint64_t order = 0;
        std::uint64_t removedAfterRaise = 0;
        LifeHold life;
        bool removed = false;
    };

    template <class T, class M>
    static Slot MethodSlot(T* target, M method) {
        static_assert(sizeof(M) <= kMethodSize, "member function pointer too large");
        Slot slot;
        slot.target = const_cast<void*>(static_cast<const void*>(target));
        slot.invoke = &InvokeMethod<T, M>;
        std::memcpy(slot.method, &method, sizeof(M));
        return slot;
    }

    ScopedConnection Scoped(std::uint64_t id) {
        if (!_life) _life = new detail::LifeBlock;
        return ScopedConnection(_life, this, &EndConnection, id);
    }

    static void EndConnection(void* event, std::uint64_t id, bool severed) {
        static_cast<Event*>(event)->EndById(id, severed);
    }

    bool EndById(std::uint64_t id, bool severed) {
        for (std::size_t i = 0; i < _slots.size(); ++i) {
            Slot& slot = _slots[i];
            if (!slot.removed && slot.connection == id) {
                slot.removed = true;
                slot.removedAfterRaise = severed ? 0 : _raiseCount;
                if (_depth == 0) Compact();
                return true;
            }
        }
        return false;
    }

    template <class T, class M>
    static void InvokeMethod(Slot& slot, Args... args) {
        M method;
        std::memcpy(&method, slot.method, sizeof(M));
        (static_cast<T*>(const_cast<void*>(slot.target))->*method)(args...);
    }

    // Removed slots stay in place until no raise is running, so the callable outlives its call.
    static void InvokeCallable(Slot& slot, Args... args) { slot.callable(args...); }

    void Append(Slot&& slot) {
        slot.order = _nextSlot++;
        _slots.push_back(std::move(slot));
    }

    void MarkRemoved(Slot& slot) {
        slot.removed = true;
        slot.removedAfterRaise = _raiseCount;
        if (_depth == 0) Compact();
    }

    void Compact() {
        _slots.erase_if([](const Slot& s) { return s.removed; });
    }

    // Slots stay in place while handlers add more during a raise, and the chunks are kept, so
    // handlers that come and go every frame (sensors listing targets) allocate nothing.
    StableChunkList<Slot, 4> _slots;
    std::uint64_t _nextSlot = 0;
    std::uint64_t _nextConnection = 1;
    std::uint64_t _raiseCount = 0;
    int _depth = 0;
    // Made on the first Connect; tells connections whether the event is still there.
    detail::LifeBlock* _life = nullptr;
};

}  // namespace engine
