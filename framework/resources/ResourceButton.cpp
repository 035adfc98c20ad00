/*
 * Fills one resource button from a resource and an amount, and wires its press to the tooltip and
 * an optional callback.
 */
#include "framework/resources/ResourceButton.hpp"

#include <utility>

#include "engine/core/Log.hpp"
#include "framework/records/ItemRarity.hpp"
#include "framework/utilities/UIUtils.hpp"
#include "framework/views/TooltipViewer.hpp"

std::string ResourceButton::MakeKmb(int num) {
    return UIUtils::MakeKmb(num);
}

// Each widget is optional and set only when present. Without a resource nothing is changed and no
// listener is added.
void ResourceButton::Init(const ResourceData* resourceData, int amount,
                          std::function<void()> onClick) {
    if (!resourceData) {
        engine::Log::Error("ResourceButton::Init on '" + name() + "' without a resource.");
        return;
    }
    if (button) {
        // The listener holds its own copy of the handle and looks the viewer up at press time, so
        // it never reads this component, and a missing viewer still lets onClick run.
        engine::Ref<TooltipViewer> viewer = tooltipViewer;
        button->OnClick.Add([viewer, onClick = std::move(onClick)] {
            if (TooltipViewer* v = viewer.Get()) v->ShowText();
            if (onClick) onClick();
        });
    }
    if (resourceImage) resourceImage->sprite = resourceData->unitPreviewSprite;
    if (amountText) amountText->text = MakeKmb(amount);
    if (resourceFrame && resourceData->rarity)
        resourceFrame->sprite = resourceData->rarity->backgroundSprite;
    if (tooltipViewer) {
        tooltipViewer->header = resourceData->name;
        tooltipViewer->description = resourceData->description;
    }
}
