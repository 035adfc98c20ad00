#pragma once

#include <type_traits>

#include "engine/core/Object.hpp"

namespace engine {

class Transform;

namespace detail {
// How a Ref finds the life of what it points at; a Transform lives as long as its object.
inline LifeBlock* LifeOf(const Object* object) {
    return object ? object->LifeBlockOf() : nullptr;
}
LifeBlock* LifeOf(const Transform* transform);
// An interface that a component implements: its life is the component's it is part of.
template <class T>
using IsInterface = std::bool_constant<std::is_polymorphic_v<T> &&
                                       !std::is_convertible_v<const T*, const Object*> &&
                                       !std::is_convertible_v<const T*, const Transform*>>;
template <class T, class = std::enable_if_t<IsInterface<T>::value>>
LifeBlock* LifeOf(const T* target) {
    return LifeOf(dynamic_cast<const Object*>(target));
}
}  // namespace detail

// A reference to a scene object, component, transform or an interface a component implements,
// that reads as null once its target is destroyed. This is how game code keeps "is it still
// there" references across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target), _life(detail::LifeOf(target)) { detail::Retain(_life); }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    Ref(const Ref& other) : _target(other._target), _life(other._life) { detail::Retain(_life); }
    Ref(Ref&& other) noexcept : _target(other._target), _life(other._life) {
        other._target = nullptr;
        other._life = nullptr;
    }
    Ref& operator=(const Ref& other) {
        if (this != &other) {
            detail::Retain(other._life);
            detail::Release(_life);
            _target = other._target;
            _life = other._life;
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            detail::Release(_life);
            _target = other._target;
            _life = other._life;
            other._target = nullptr;
            other._life = nullptr;
        }
        return *this;
    }
    ~Ref() { detail::Release(_life); }

    T* Get() const { return _life && _life->alive ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* _target = nullptr;
    detail::LifeBlock* _life = nullptr;
};

}  // namespace engine
