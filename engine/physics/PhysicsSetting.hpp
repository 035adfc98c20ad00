#pragma once

#include <cstring>
#include <type_traits>

namespace engine {

// A public setting of a collider or body that the physics world keeps a copy of: it reads like
// the value, and a write of other bits tells its owner (Owner::NoteSettingChange), so the world
// reads that one owner again at its next step instead of every owner at every step. For plain
// values without padding (numbers, enums, small structs of numbers).
template <class T, class Owner>
class PhysicsSetting {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    explicit PhysicsSetting(Owner* owner, const T& value = T{}) : _value(value), _owner(owner) {}
    PhysicsSetting(const PhysicsSetting&) = delete;
    PhysicsSetting& operator=(const PhysicsSetting& other) { return *this = other._value; }
    PhysicsSetting& operator=(const T& value) {
        const bool same = std::memcmp(&_value, &value, sizeof(T)) == 0;
        _value = value;
        if (!same) _owner->NoteSettingChange();
        return *this;
    }

    operator const T&() const { return _value; }  // NOLINT: reads as a T
    const T& get() const { return _value; }
    const T* operator->() const { return &_value; }

private:
    T _value;
    Owner* _owner;
};

}  // namespace engine
