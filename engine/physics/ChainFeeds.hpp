#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Transform;

// Which kept levels of the colliders' transform chains each watched transform feeds, so a
// transform that changed finds the colliders to look at again without a walk over all of them.
// A level is a number the caller gives (its collider's place times the chain depth, plus the
// level); the levels of one transform are linked to each other from a table keyed by the
// transform. A key is only compared, never followed, so a destroyed transform's key is harmless
// until its levels are unlinked. Allocates only when more levels or transforms are linked at
// once than ever before.
class ChainFeeds {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    void Link(std::uint32_t level, const Transform* transform);
    void Unlink(std::uint32_t level);
    // The first level the transform feeds, and the one after a level; kNone past the last.
    std::uint32_t First(const Transform* transform) const;
    std::uint32_t Next(std::uint32_t level) const { return _levels[level].next; }

private:
    struct Level {
        const Transform* transform = nullptr;
        std::uint32_t previous = kNone;
        std::uint32_t next = kNone;
    };
    // A transform's first level; a key whose levels all went stays until the table is remade.
    struct Slot {
        const Transform* key = nullptr;
        std::uint32_t first = kNone;
    };

    // The slot holding the key, or the empty one where it would go.
    std::size_t Find(const Transform* key) const;
    // Remakes the table without the keys left with no level, larger when still crowded.
    void Remake();

    std::vector<Level> _levels;
    std::vector<Slot> _slots;  // a power of two long, at most half of them used
    std::vector<Slot> _spare;  // the remade table's room
    std::size_t _used = 0;     // slots with a key
};

}  // namespace engine
