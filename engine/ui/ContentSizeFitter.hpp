#pragma once

#include "engine/ui/LayoutController.hpp"

namespace engine {

// Sizes its own rectangle to what its content needs (the minimum or preferred size its layout
// group or layout element reports), per axis; an unconstrained axis is left alone. The anchors
// stay; sizeDelta changes.
class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    LayoutSetting<FitMode> horizontalFit = FitMode::Unconstrained;
    LayoutSetting<FitMode> verticalFit = FitMode::Unconstrained;

    void ApplyLayout() override;
    std::uint64_t LayoutInputs() const override;
    int layoutStage() const override { return 0; }
};

}  // namespace engine
