/*
 * Keeps a doubly linked list of levels for each transform, with the list heads in an
 * open-addressing hash table. Link adds a level at the head of its transform's list, and Unlink
 * takes it out without searching the list. Emptied keys stay in the table until Remake, because
 * clearing one would cut the probe runs that pass over it.
 */
#include "engine/physics/ChainFeeds.hpp"

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

std::size_t Hash(const Transform* key) {
    auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    bits ^= bits >> 29;
    bits *= 0xBF58476D1CE4E5B9ull;
    bits ^= bits >> 32;
    return static_cast<std::size_t>(bits);
}

}  // namespace

std::size_t ChainFeeds::Find(const Transform* key) const {
    // The mask works only for a power-of-two size, and the probe ends only because some slot is
    // always empty.
    const std::size_t mask = _slots.size() - 1;
    std::size_t at = Hash(key) & mask;
    while (_slots[at].key != nullptr && _slots[at].key != key) at = (at + 1) & mask;
    return at;
}

std::uint32_t ChainFeeds::First(const Transform* transform) const {
    if (_slots.empty()) return kNone;
    const Slot& slot = _slots[Find(transform)];
    return slot.key == transform ? slot.first : kNone;
}

// The level must not be linked already: its links are overwritten, which would break the list it
// was in.
void ChainFeeds::Link(std::uint32_t level, const Transform* transform) {
    if (level >= _levels.size())
        _levels.resize(std::max<std::size_t>(level + 1, 2 * _levels.size()));
    std::size_t at = _slots.empty() ? 0 : Find(transform);
    if (_slots.empty() || _slots[at].key == nullptr) {
        if (2 * (_used + 1) > _slots.size()) {
            Remake();
            // Remaking moves the keys, so the earlier index no longer holds.
            at = Find(transform);
        }
        _slots[at].key = transform;
        ++_used;
    }
    Slot& slot = _slots[at];
    Level& l = _levels[level];
    l.transform = transform;
    l.previous = kNone;
    l.next = slot.first;
    if (slot.first != kNone) _levels[slot.first].previous = level;
    slot.first = level;
}

void ChainFeeds::Unlink(std::uint32_t level) {
    Level& l = _levels[level];
    if (l.previous != kNone)
        _levels[l.previous].next = l.next;
    else
        _slots[Find(l.transform)].first = l.next;
    if (l.next != kNone) _levels[l.next].previous = l.previous;
    l = Level{};
}

void ChainFeeds::Remake() {
    std::size_t live = 0;
    for (const Slot& slot : _slots) live += slot.first != kNone;
    // Leaves the table at most a quarter full, counting the key to come: 15 live keys stay at 64
    // slots, 16 need 128.
    std::size_t size = std::max<std::size_t>(_slots.size(), 64);
    while (4 * (live + 1) > size) size *= 2;
    _spare.assign(size, Slot{});
    _slots.swap(_spare);
    _used = 0;
    for (const Slot& slot : _spare) {
        if (slot.first == kNone) continue;
        _slots[Find(slot.key)] = slot;
        ++_used;
    }
}

}  // namespace engine
