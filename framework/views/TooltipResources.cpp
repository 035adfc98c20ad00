/*
 * Builds a row of resource buttons under this object, each wired to open the text tooltip.
 * SetResources checks its input, places the box, clears the earlier buttons and spawns the new
 * ones. DestroyButtons also runs when the box reports that it has hidden, through the connection
 * made in OnEnable. _resourceButtons records what has to be destroyed.
 */
#include "framework/views/TooltipResources.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "framework/resources/ResourceButton.hpp"

void TooltipResources::OnEnable() {
    if (thisTooltip)
        _subscriptions += thisTooltip->OnHidden.Connect(this, &TooltipResources::DestroyButtons);
}

void TooltipResources::OnDisable() {
    _subscriptions.Clear();
}

void TooltipResources::SetResources(engine::RectTransform* anchor,
                                    const std::vector<const ResourceData*>& resources,
                                    const std::vector<int>& amounts) {
    // Checked before anything changes: 3 resources with 2 amounts leave the current list as it
    // was. Equal sizes also keep amounts[i] in range below.
    if (amounts.size() != resources.size()) {
        engine::Log::Error("TooltipResources on '" + name() +
                           "': " + std::to_string(resources.size()) + " resources but " +
                           std::to_string(amounts.size()) + " amounts; nothing is shown.");
        return;
    }
    if (!thisTooltip) {
        engine::Log::Error("TooltipResources on '" + name() + "' has no tooltip box.");
        return;
    }
    thisTooltip->SetupToolTip(anchor);
    // A list shown again while the last one is still up replaces it.
    DestroyButtons();
    // An empty list needs no template; the box is then placed without buttons.
    if (!resourceButtonPrefab && !resources.empty()) {
        engine::Log::Error("TooltipResources on '" + name() + "' has no resource button template.");
        return;
    }
    engine::Ref<TooltipResources> self(this);
    for (std::size_t i = 0; i < resources.size(); ++i) {
        engine::SceneObject* object = engine::Spawn(*resourceButtonPrefab, &transform());
        ResourceButton* button = object ? object->GetComponent<ResourceButton>() : nullptr;
        // A failed entry is skipped and the rest go on, so _resourceButtons can be shorter than
        // `resources` and their indices need not match.
        if (!button) {
            engine::Log::Error("TooltipResources on '" + name() +
                               "': the resource button template made no ResourceButton.");
            if (object) engine::Destroy(object);
            continue;
        }
        const ResourceData* resource = resources[i];
        engine::Ref<ResourceButton> buttonRef(button);
        // The list and the button are held by Ref and checked at press time. The resource is a
        // plain pointer, so its data must outlive the button.
        button->Init(resource, amounts[i], [self, buttonRef, resource] {
            TooltipResources* list = self.Get();
            ResourceButton* pressed = buttonRef.Get();
            if (!list || !pressed || !list->tooltipText || !resource) return;
            list->tooltipText->Show(pressed->GetComponent<engine::RectTransform>(), resource->name,
                                    resource->description);
        });
        _resourceButtons.push_back(buttonRef);
    }
}

void TooltipResources::DestroyButtons() {
    for (const engine::Ref<ResourceButton>& button : _resourceButtons)
        if (ResourceButton* b = button.Get()) engine::Destroy(&b->sceneObject());
    _resourceButtons.clear();
}
