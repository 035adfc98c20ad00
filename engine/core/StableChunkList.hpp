#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// An ordered list whose elements stay in place while more are added (a reference taken to one
// survives a push_back), stored in fixed chunks that are kept once made: a list that shrinks
// and grows again, as an event's handlers do when targets come and go every frame, allocates
// nothing after its largest size. Removal compacts in order and resets the freed elements.
template <class T, std::size_t ChunkSize>
class StableChunkList {
public:
    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }

    T& operator[](std::size_t i) { return (*_chunks[i / ChunkSize])[i % ChunkSize]; }
    const T& operator[](std::size_t i) const { return (*_chunks[i / ChunkSize])[i % ChunkSize]; }

    void push_back(T&& value) {
        if (_size == _chunks.size() * ChunkSize)
            _chunks.push_back(std::make_unique<std::array<T, ChunkSize>>());
        (*this)[_size++] = std::move(value);
    }

    // Removes every element the predicate picks, keeping the others' order.
    template <class Pred>
    void erase_if(Pred pred) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _size; ++i) {
            T& element = (*this)[i];
            if (pred(element)) continue;
            if (kept != i) (*this)[kept] = std::move(element);
            ++kept;
        }
        for (std::size_t i = kept; i < _size; ++i) (*this)[i] = T{};
        _size = kept;
    }

private:
    std::vector<std::unique_ptr<std::array<T, ChunkSize>>> _chunks;
    std::size_t _size = 0;
};

}  // namespace engine
