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
            if constexpr (std::is_base_of_v<C, T>)
                if (state == State::Exact) return static_cast<T*>(component);
            if (state != State::Unknown) return dynamic_cast<T*>(component);
        } else {
            _known.resize(ComponentTypes::count(), State::Unknown);
        }
        T* result = dynamic_cast<T*>(component);
        State& state = _known[typeId];
        if (!result)
            state = State::No;
        else if constexpr (std::is_base_of_v<C, T>)
            state = typeid(*component) == typeid(T) ? State::Exact : State::Base;
        else
            state = State::Base;
        return result;
    }

    // Whether a component of that type id is known not to be a T (false while unknown).
    static bool KnownNot(std::uint32_t typeId) {
        return typeId < _known.size() && _known[typeId] == State::No;
    }

private:
    enum class State : std::uint8_t { Unknown, No, Exact, Base };
    static inline std::vector<State> _known;
};

}  // namespace detail

}  // namespace engine
