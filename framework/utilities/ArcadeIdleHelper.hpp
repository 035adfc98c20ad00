#pragma once

#include <string>

namespace Tolver {

class ArcadeIdleHelper {
public:
    ArcadeIdleHelper() = delete;

    // The same text as UIUtils::MakeKmb.
    static std::string ToFormattedTextValue(int num);
};

}  // namespace Tolver
