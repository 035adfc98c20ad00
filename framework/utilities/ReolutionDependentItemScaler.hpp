#pragma once

#include <vector>

#include "engine/core/Component.hpp"

// A scale for screens at least as wide (width over height) as the trigger.
struct ResolutionDependentItem {
    float triggerAspectRatio = 0.0f;
    float scaleFactor = 1.0f;
};

// Scales its object by the screen's shape when enabled: the last entry, in list order, whose
// trigger the screen's aspect reaches gives the factor; 1 when none does.
class ReolutionDependentItemScaler : public engine::Component {
public:
    std::vector<ResolutionDependentItem> resolutionDependentItemScales;

    void OnEnable() override;
};
