#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// The components a frame system steps, in the order they enrolled (when enabled). Removal
// leaves a hole, so removing during a step is safe; Compact closes the holes after the step.
template <class T>
class EnrolledList {
public:
    void Add(T* item) { _items.push_back(item); }
    void Remove(T* item) {
        for (auto& entry : _items) {
            if (entry == item) {
                entry = nullptr;
                _holes = true;
                return;
            }
        }
    }
    // Only what was enrolled when the step began.
    template <class F>
    void Each(F&& step) {
        const std::size_t count = _items.size();
        for (std::size_t i = 0; i < count; ++i)
            if (T* item = _items[i]) step(*item);
    }
    void Compact() {
        if (!_holes) return;
        std::erase(_items, nullptr);
        _holes = false;
    }
    int Count() const {
        int n = 0;
        for (const T* item : _items) n += item != nullptr;
        return n;
    }

private:
    std::vector<T*> _items;
    bool _holes = false;
};

}  // namespace engine
