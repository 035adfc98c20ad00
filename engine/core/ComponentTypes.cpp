/*
 * Hands out small dense ids: one per component type, in order of first request, and a separate
 * counter for lookups.
 */
#include "engine/core/ComponentTypes.hpp"

#include <typeindex>
#include <unordered_map>

namespace engine {

namespace {

std::unordered_map<std::type_index, std::uint32_t>& Registry() {
    // Built on the first call, so it is ready whenever an id is first asked for.
    static std::unordered_map<std::type_index, std::uint32_t> registry;
    return registry;
}

}  // namespace

std::uint32_t ComponentTypes::IdOf(const std::type_info& type) {
    auto& registry = Registry();
    // The size before insertion becomes the id: 0 for the first type, 1 for the next. A known type
    // keeps its entry.
    const auto [it, added] =
        registry.try_emplace(std::type_index(type), static_cast<std::uint32_t>(registry.size()));
    return it->second;
}

std::uint32_t ComponentTypes::count() {
    return static_cast<std::uint32_t>(Registry().size());
}

std::uint32_t ComponentTypes::NextLookupId() {
    static std::uint32_t next = 0;
    return next++;
}

}  // namespace engine
