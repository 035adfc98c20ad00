#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.hpp"

// Small helpers shared by the container and the signal bus.
namespace engine::detail {

// Dense per-type integers, one series per family, so lookups index a vector instead of hashing.
struct BindingKeys {};
struct SignalKeys {};

template <class Family>
std::size_t NextKey() {
    static std::size_t next = 0;
    return next++;
}

template <class Family, class T>
std::size_t KeyOf() {
    static const std::size_t key = NextKey<Family>();
    return key;
}

// The readable (demangled) name of a type, for log lines.
std::string TypeName(const std::type_info& type);

// Watches the life of an engine object without owning it; an empty guard watches nothing and
// counts as alive.
class LifeGuard {
public:
    LifeGuard() = default;
    explicit LifeGuard(LifeBlock* block) : _block(block) { Retain(_block); }
    explicit LifeGuard(const Object* object)
        : LifeGuard(object ? object->LifeBlockOf() : nullptr) {}
    LifeGuard(const LifeGuard& other) : _block(other._block) { Retain(_block); }
    LifeGuard(LifeGuard&& other) noexcept : _block(other._block) { other._block = nullptr; }
    LifeGuard& operator=(const LifeGuard& other) {
        if (this != &other) {
            Retain(other._block);
            Release(_block);
            _block = other._block;
        }
        return *this;
    }
    LifeGuard& operator=(LifeGuard&& other) noexcept {
        if (this != &other) {
            Release(_block);
            _block = other._block;
            other._block = nullptr;
        }
        return *this;
    }
    ~LifeGuard() { Release(_block); }

    bool dead() const { return _block && (!_block->alive || _block->destroyed); }
    LifeBlock* block() const { return _block; }

private:
    LifeBlock* _block = nullptr;
};

// The engine object behind a pointer of any type, when there is one.
template <class T>
const Object* ObjectOf(const T* target) {
    if (!target) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>)
        return target;
    else if constexpr (std::is_polymorphic_v<T>)
        return dynamic_cast<const Object*>(target);
    else
        return nullptr;
}

}  // namespace engine::detail
