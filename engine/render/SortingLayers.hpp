#pragma once

#include <string>
#include <string_view>

namespace engine {

// The sorting layers renderers draw in, lowest value first. "Default" is always there, at 0;
// content registers the others once (the order of registration is the draw order). The list lives
// for the whole run.
class SortingLayers {
public:
    static constexpr std::string_view kDefault = "Default";

    // Adds a layer above the existing ones and returns its value; a name already there keeps its
    // value. An empty name is refused (logged) with -1.
    static int Register(std::string_view name);
    static bool Exists(std::string_view name) { return ValueOf(name) >= 0; }
    // The draw position of a layer, or -1 for a name never registered.
    static int ValueOf(std::string_view name);
    static int count();
    // The name at a value, empty when out of range.
    static std::string_view NameAt(int value);
};

}  // namespace engine
