/*
 * Keeps one placement name: setting a new one replaces the last, and the check is an exact,
 * case-sensitive comparison.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.hpp"

// Remembers the rewarded-video placement in use.
class AdsManager : public engine::Component {
public:
    std::string placementName;

    void SetActivePlacement(std::string_view placement) { placementName = placement; }
    bool IsActivePlacement(std::string_view placement) const { return placement == placementName; }
};
