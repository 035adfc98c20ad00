#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/views/TooltipBehavior.hpp"
#include "framework/views/TooltipText.hpp"

class ResourceButton;

// The resource-list tooltip: one resource button per resource, each opening the text tooltip of
// its resource. The buttons live until the box hides or the list is shown again.
class TooltipResources : public engine::Component {
public:
    engine::Ref<TooltipBehavior> thisTooltip;
    engine::Ref<TooltipText> tooltipText;
    // Template of a ResourceButton.
    const engine::ObjectTemplate* resourceButtonPrefab = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    // `amounts` holds one entry per resource; otherwise nothing is shown (logged).
    void SetResources(engine::RectTransform* anchor,
                      const std::vector<const ResourceData*>& resources,
                      const std::vector<int>& amounts);

    const std::vector<engine::Ref<ResourceButton>>& ResourceButtons() const {
        return _resourceButtons;
    }

private:
    void DestroyButtons();

    std::vector<engine::Ref<ResourceButton>> _resourceButtons;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
