/*
 * Turns an integer into display text by handing it to UIUtils::MakeKmb.
 */
#include "framework/ArcadeIdleHelper.hpp"

#include "framework/UIUtils.hpp"

namespace Tolver {

std::string ArcadeIdleHelper::ToFormattedTextValue(int num) {
    return UIUtils::MakeKmb(num);
}

}  // namespace Tolver
