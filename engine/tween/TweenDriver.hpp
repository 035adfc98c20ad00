#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <utility>

#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

// What a tween animates. The runner owns the timing (delay, loops, ease); a driver turns eased
// progress into values. Begin and Apply must not allocate: they run inside the frame.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;

    // A driver is made with every tween and dropped when it ends: its memory is kept for the
    // next driver of that size instead of going back to the heap, so tweens started inside a
    // frame allocate nothing once drivers of their kinds have been made before.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size);

    // Reads the start values when the tween starts; a relative tween's end becomes start + end.
    virtual void Begin(bool relative) = 0;
    // Shows eased progress (0 at the start, 1 at the end; Back and Elastic go beyond) of the
    // current loop. `increments` is the number of whole changes already added by incremental
    // loops (0 otherwise).
    virtual void Apply(float eased, float increments) = 0;
};

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Color>;

// A value read through a getter (or given as a fixed start) and written through a setter.
template <TweenValue T>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}
    ValueDriver(T from, T to, std::function<void(T)> setter)
        : _setter(std::move(setter)), _start(from), _end(to) {}

    void Begin(bool relative) override {
        if (_getter) _start = _getter();
        if (relative) _end = _start + _end;
        _change = _end - _start;
    }

    void Apply(float eased, float increments) override {
        if (!_setter) return;
        // The ends are shown exactly, not as start + change * 1.
        if (increments == 0.0f && eased == 0.0f)
            _setter(_start);
        else if (increments == 0.0f && eased == 1.0f)
            _setter(_end);
        else
            _setter(_start + _change * (eased + increments));
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _start{};
    T _end{};
    T _change{};
};

}  // namespace engine
