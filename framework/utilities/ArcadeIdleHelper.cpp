/*
 * Forwards an integer to UIUtils::MakeKmb and returns its text unchanged.
 */
#include "framework/utilities/ArcadeIdleHelper.hpp"

#include "framework/utilities/UIUtils.hpp"

namespace Tolver {

std::string ArcadeIdleHelper::ToFormattedTextValue(int num) {
    return UIUtils::MakeKmb(num);
}

}  // namespace Tolver
