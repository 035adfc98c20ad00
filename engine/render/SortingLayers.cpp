/*
 * Keeps the layer names in one process-wide vector where a name's index is its value. Names are
 * only ever appended, so values handed out stay valid. Lookups are linear, exact matches.
 */
#include "engine/render/SortingLayers.hpp"

#include <vector>

#include "engine/core/Log.hpp"

namespace engine {

namespace {

std::vector<std::string>& Names() {
    // Built on first use, so even a call made during static initialization finds the default at 0.
    static std::vector<std::string> names{std::string(SortingLayers::kDefault)};
    return names;
}

}  // namespace

int SortingLayers::Register(std::string_view name) {
    if (name.empty()) {
        Log::Error("A sorting layer needs a name.");
        return -1;
    }
    if (const int existing = ValueOf(name); existing >= 0) return existing;
    Names().emplace_back(name);
    return static_cast<int>(Names().size()) - 1;
}

int SortingLayers::ValueOf(std::string_view name) {
    const auto& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

int SortingLayers::count() {
    return static_cast<int>(Names().size());
}

std::string_view SortingLayers::NameAt(int value) {
    const auto& names = Names();
    if (value < 0 || value >= static_cast<int>(names.size())) return {};
    // The view points into the stored string, which a later Register can move.
    return names[static_cast<std::size_t>(value)];
}

}  // namespace engine
