#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine {

// Counts the changes of the values the layouts read, over the whole program: a setting of a
// layout element, layout group, size fitter, image or canvas scaler, a canvas's scale factor,
// one of those components (or a rectangle) coming or going or turning on or off, and a
// rectangle's anchors, pivot or size delta where a layout may read them
// (RectTransform::LayoutsMayRead; the same for a rectangle or its image turning on or off).
// While the count stays, every layout reads what it read before, as long as the hierarchy, the
// layouts' order and the screen are as they were (the user interface watches those itself).
class LayoutChanges {
public:
    static std::uint64_t count() { return _count; }
    static void Note() { ++_count; }

private:
    static inline std::uint64_t _count = 0;
};

// A public setting that a layout reads: it reads like the value and a write of other bits counts
// as a layout change. For plain values without padding (numbers, enums, pointers, small structs
// of numbers).
template <class T>
class LayoutSetting {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    LayoutSetting() = default;
    LayoutSetting(const T& value) : _value(value) {}  // NOLINT: reads and writes as a T
    LayoutSetting(const LayoutSetting&) = default;
    LayoutSetting& operator=(const LayoutSetting& other) { return *this = other._value; }
    LayoutSetting& operator=(const T& value) {
        const bool same = std::memcmp(&_value, &value, sizeof(T)) == 0;
        _value = value;
        if (!same) LayoutChanges::Note();
        return *this;
    }

    operator const T&() const { return _value; }  // NOLINT: reads as a T
    const T& get() const { return _value; }
    auto operator->() const {
        if constexpr (std::is_pointer_v<T>)
            return _value;
        else
            return &_value;
    }

private:
    T _value{};
};

}  // namespace engine
