#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

// Small integer ids for the dynamic types of components, so a component lookup answers "is
// this a T?" from a table instead of a dynamic_cast per component tried (which compares type
// names and dominated frames with many UI lookups).
class ComponentTypes {
public:
    // The id of a type, given on first use. Ids are dense from 0.
    static std::uint32_t IdOf(const std::type_info& type);
    static std::uint32_t count();
    // A dense id, from 0, for each type that scenes are searched for (a component type or an
    // interface), so a scene keeps one list per looked-up type.
    template <class T>
    static std::uint32_t LookupIdOf() {
        static const std::uint32_t id = NextLookupId();
        return id;
    }

private:
    static std::uint32_t NextLookupId();
};

namespace detail {

// For one looked-up type T: per dynamic type id, whether a component of that type is a T.
template <class T>
class ComponentCastCache {
public:
    // C is Component; a parameter of its own so the body is checked where Component is complete.
    template <class C>
    static T* Cast(C* component, std::uint32_t typeId) {
        if (typeId < _known.size()) {
            const State state = _known[typeId];
            if (state == State::No) return nullptr;
            if (state == State::Yes) return Known(component);
        } else {
            _known.resize(ComponentTypes::count(), State::Unknown);
        }
        T* result = dynamic_cast<T*>(component);
        _known[typeId] = result ? State::Yes : State::No;
        return result;
    }

    // Whether a component of that type id is known not to be a T (false while unknown).
    static bool KnownNot(std::uint32_t typeId) {
        return typeId < _known.size() && _known[typeId] == State::No;
    }

private:
    enum class State : std::uint8_t { Unknown, No, Yes };

    // A component known to be a T. A component class derived from Component along a plain
    // (not virtual) line is reached by a downcast: a component object holds one Component, and
    // it lies inside its T. An interface beside Component needs the cross cast.
    template <class C>
    static T* Known(C* component) {
        if constexpr (std::is_base_of_v<C, T> && requires { static_cast<T*>(component); })
            return static_cast<T*>(component);
        else
            return dynamic_cast<T*>(component);
    }

    static inline std::vector<State> _known;
};

}  // namespace detail

}  // namespace engine
