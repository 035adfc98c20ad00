/*
 * Takes signal subscriptions down by id, by handler, or when a subscriber or bus ends. A record in
 * the declaring bus's entry pairs each subscription with its event slot, and both go together.
 * When an outer bus declares the signal, the bus subscribed through notes the id in _forwarded,
 * which leads End and RemoveForwarded to the owner.
 */
#include "engine/di/SignalBus.hpp"

#include <algorithm>

namespace engine {

namespace detail {

void SignalEntryBase::SetName(std::string_view name) {
    _name = std::string(name);
    _noSubscriberLine = "Signal '" + _name + "' fired with no subscriber.";
}

bool SignalEntryBase::RemoveById(std::uint64_t id, bool severed) {
    for (auto it = records.begin(); it != records.end(); ++it) {
        if (it->id == id) {
            RemoveSlot(it->slot, severed);
            records.erase(it);
            return true;
        }
    }
    return false;
}

std::uint64_t SignalEntryBase::RemoveByHandler(const void* target, const void* kind,
                                               const unsigned char* method) {
    // Walks from the back, so the copy subscribed last goes first.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (it->target == target && it->kind == kind &&
            std::memcmp(it->method, method, kMethodBytes) == 0) {
            const std::uint64_t id = it->id;
            RemoveSlot(it->slot, false);
            // A reverse iterator's base() lies one past its element, hence the next(). With three
            // records and a match on the last, this erases index 2, where it.base() would be
            // end().
            records.erase(std::next(it).base());
            return id;
        }
    }
    // Ids start at 1, so 0 can mean that nothing matched.
    return 0;
}

void SignalEntryBase::SweepDead() {
    for (auto it = records.begin(); it != records.end();) {
        // A null life, as lambdas have, never counts as dead. It is read before RemoveSlot,
        // because the handler's guard keeps the block valid.
        if (it->life && !it->life->alive) {
            RemoveSlot(it->slot, false);
            it = records.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace detail

SignalBus::~SignalBus() {
    RemoveForwarded();
    if (_life) {
        // Marked before the release, so scoped connections that outlive the bus can tell it is
        // gone.
        _life->alive = false;
        detail::Release(_life);
    }
}

bool SignalBus::End(Connection connection, bool severed) {
    if (!connection) return false;
    for (auto& entry : _entries)
        if (entry && entry->RemoveById(connection.id, severed)) return true;
    for (auto it = _forwarded.begin(); it != _forwarded.end(); ++it) {
        if (it->id == connection.id) {
            // Copied out because the erase invalidates the iterator.
            SignalBus* owner = it->owner;
            _forwarded.erase(it);
            return owner->End(connection, severed);
        }
    }
    return false;
}

ScopedConnection SignalBus::Scoped(Connection connection) {
    if (!connection) return {};
    if (!_life) _life = new detail::LifeBlock;
    return ScopedConnection(_life, this, &EndConnection, connection.id);
}

void SignalBus::EndConnection(void* bus, std::uint64_t id, bool severed) {
    static_cast<SignalBus*>(bus)->End(Connection{id}, severed);
}

void SignalBus::RemoveForwarded() {
    // Swapped out first, so removing never touches the list being walked.
    std::vector<Forwarded> forwarded;
    forwarded.swap(_forwarded);
    for (const Forwarded& entry : forwarded) entry.owner->Unsubscribe(Connection{entry.id});
}

void SignalBus::ForgetForwarded(std::uint64_t id) {
    std::erase_if(_forwarded, [id](const Forwarded& f) { return f.id == id; });
}

void SignalBus::ReportUndeclared(const std::type_info& signal, std::string_view what) {
    Log::Error("Signal '" + detail::TypeName(signal) + "' was " + std::string(what) +
               " but is not declared in this context or an outer one; ignored.");
}

void SignalBus::ReportNullTarget(const std::type_info& signal) {
    Log::Error("Subscribe to signal '" + detail::TypeName(signal) +
               "' with a null object; ignored.");
}

}  // namespace engine
