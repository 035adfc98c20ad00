#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Object.hpp"

namespace engine {

// One handler's subscription, held by whoever owns the handler; it ends when the holder goes.
//
// Reset ends it with the source's removal rules (raises already going on still run it). The
// destructor ends it harder: the handler never runs again, not even in a raise going on, since
// whatever it calls is going away with the holder. A source destroyed first leaves nothing to end.
class ScopedConnection {
public:
    // Ends subscription `id` of `source`; `severed` also drops it from raises going on.
    using EndFn = void (*)(void* source, std::uint64_t id, bool severed);

    ScopedConnection() = default;
    ScopedConnection(detail::LifeBlock* sourceLife, void* source, EndFn end, std::uint64_t id)
        : _sourceLife(sourceLife), _source(source), _end(end), _id(id) {
        detail::Retain(_sourceLife);
    }
    ScopedConnection(ScopedConnection&& other) noexcept
        : _sourceLife(std::exchange(other._sourceLife, nullptr)),
          _source(std::exchange(other._source, nullptr)),
          _end(std::exchange(other._end, nullptr)),
          _id(std::exchange(other._id, 0)) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            End(false);
            _sourceLife = std::exchange(other._sourceLife, nullptr);
            _source = std::exchange(other._source, nullptr);
            _end = std::exchange(other._end, nullptr);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { End(true); }

    void Reset() { End(false); }

    // Still subscribed through this connection (its source lives and it was not ended).
    bool connected() const { return _id != 0 && _sourceLife && _sourceLife->alive; }
    explicit operator bool() const { return connected(); }

private:
    void End(bool severed) {
        if (_id != 0 && _sourceLife && _sourceLife->alive) _end(_source, _id, severed);
        detail::Release(_sourceLife);
        _sourceLife = nullptr;
        _source = nullptr;
        _end = nullptr;
        _id = 0;
    }

    detail::LifeBlock* _sourceLife = nullptr;
    void* _source = nullptr;
    EndFn _end = nullptr;
    std::uint64_t _id = 0;
};

// The connections a component keeps: add them when subscribing, Clear them at the moment the
// subscriptions must end (OnDisable for those made in OnEnable); the rest end with the holder.
class ScopedConnections {
public:
    ScopedConnections() = default;
    ScopedConnections(const ScopedConnections&) = delete;
    ScopedConnections& operator=(const ScopedConnections&) = delete;

    ScopedConnections& operator+=(ScopedConnection&& connection) {
        if (connection) _connections.push_back(std::move(connection));
        return *this;
    }

    // Ends them all with Reset's rules; the storage is kept for the next subscriptions.
    void Clear() {
        for (ScopedConnection& connection : _connections) connection.Reset();
        _connections.clear();
    }

    bool empty() const { return _connections.empty(); }

private:
    std::vector<ScopedConnection> _connections;
};

}  // namespace engine
