#pragma once

#include <string_view>

namespace Tolver {

// Build symbols are fixed when the game is built: the game can neither set nor clear them, and
// every symbol it asks about counts as set.
class PlayerUtils {
public:
    PlayerUtils() = delete;

    static void SetDefineDirective(std::string_view name);
    static void RemoveDefineDirective(std::string_view name);
    static bool IsDefineDirectiveExists(std::string_view name);
};

}  // namespace Tolver
