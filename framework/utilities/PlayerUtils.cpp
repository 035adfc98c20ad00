/*
 * Both setters ignore their argument, and the query answers true for every name.
 */
#include "framework/utilities/PlayerUtils.hpp"

namespace Tolver {

void PlayerUtils::SetDefineDirective(std::string_view) {}

void PlayerUtils::RemoveDefineDirective(std::string_view) {}

bool PlayerUtils::IsDefineDirectiveExists(std::string_view) {
    return true;
}

}  // namespace Tolver
