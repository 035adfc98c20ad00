#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "framework/resources/ResourceData.hpp"

class ToolTipsView;

// Carried by a tappable element: opens its tooltip, anchored to the element's own rectangle.
class TooltipViewer : public engine::Component {
public:
    std::string header = "Header";
    std::string description = "Piledrives the hell out of enemies";
    std::vector<const ResourceData*> resources;
    std::vector<int> amounts;

    void Inject(engine::Resolver& resolver) override;

    void ShowText();
    void ShowResources();

private:
    engine::Ref<ToolTipsView> _toolTipsView;
};
