/*
 * Mirrors the wallet's amounts in resource panels. OnEnable subscribes to the wallet, OnStart
 * collects the panels and fills them once, and later changes arrive through OnResourceUpdate.
 * CreateResourcePanel adds to the same list that OnResourceUpdate and GetResourceTransform search,
 * and its entries are tested for null at each use.
 */
#include "framework/resources/DynamicResourceView.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/ui/Button.hpp"
#include "framework/resources/ResourcePanel.hpp"
#include "framework/resources/ResourceShowView.hpp"
#include "framework/views/ButtonFeedback.hpp"

void DynamicResourceView::Inject(engine::Resolver& resolver) {
    _resourceShowView = resolver.Resolve<ResourceShowView>();
    _playerResource = resolver.Resolve<PlayerResource>();
}

void DynamicResourceView::OnEnable() {
    if (_playerResource)
        _subscriptions += _playerResource->OnResourceUpdated.Connect(
            this, &DynamicResourceView::OnResourceUpdate);
    if (ButtonFeedback* feedback = allResourcesButton.Get())
        if (engine::Button* button = feedback->Button()) {
            // The click handler holds a Ref instead of a raw pointer, so a click that comes when
            // the view is gone does nothing.
            engine::Ref<DynamicResourceView> self(this);
            _subscriptions += button->OnClick.Connect([self] {
                if (DynamicResourceView* view = self.Get()) view->ShowAllResources();
            });
        }
}

void DynamicResourceView::OnDisable() {
    // Without this, each further OnEnable would add a second set of handlers.
    _subscriptions.Clear();
}

void DynamicResourceView::OnStart() {
    std::vector<ResourcePanel*> panels;
    GetComponentsInChildren<ResourcePanel>(panels);
    // The list is replaced, not extended, so a panel created earlier stays in it only if this
    // search finds it.
    _resourcePanels.assign(panels.begin(), panels.end());
    // Updates raised before this point found no collected panels, so the current amounts are
    // pushed once by hand.
    if (_playerResource) OnResourceUpdate(_playerResource->Resources());
}

void DynamicResourceView::OnResourceUpdate(const ResourceDictionary& resources) {
    // The search doesn't stop at the first match, since several panels may show the same resource.
    for (const auto& [resource, amount] : resources)
        for (const engine::Ref<ResourcePanel>& entry : _resourcePanels)
            if (ResourcePanel* panel = entry.Get(); panel && panel->ResourceData() == resource)
                panel->SetResource(amount);
}

void DynamicResourceView::ShowAllResources() {
    if (!_playerResource || !_resourceShowView) {
        engine::Log::Error(
            "DynamicResourceView cannot show every resource without the wallet "
            "and the resource popup.");
        return;
    }
    std::vector<ResourceAmountData> list;
    for (const auto& [resource, amount] : _playerResource->Resources())
        list.emplace_back(resource, ResourcePanel::WholeAmount(amount));
    _resourceShowView->Show(list);
}

ResourcePanel* DynamicResourceView::CreateResourcePanel(const ResourceData* resource) {
    if (!resourcePanelPrefab) {
        engine::Log::Error("DynamicResourceView has no resource panel template.");
        return nullptr;
    }
    engine::Transform* parent = listRoot ? listRoot.Get() : &transform();
    engine::SceneObject* object = engine::Spawn(*resourcePanelPrefab, parent);
    ResourcePanel* panel = object ? object->GetComponent<ResourcePanel>() : nullptr;
    if (!panel) {
        engine::Log::Error("DynamicResourceView: the panel template made no ResourcePanel.");
        // A spawned object without a ResourcePanel is removed again, or it would stay under the
        // parent with nothing tracking it.
        if (object) engine::Destroy(object);
        return nullptr;
    }
    _resourcePanels.emplace_back(panel);
    panel->InitResource(resource);
    // The panel shows 0 even if the wallet holds more, until the next update that lists the
    // resource.
    panel->SetResource(0.0f);
    return panel;
}

engine::Transform* DynamicResourceView::GetResourceTransform(const ResourceData* resource) const {
    for (const engine::Ref<ResourcePanel>& entry : _resourcePanels)
        if (ResourcePanel* panel = entry.Get(); panel && panel->ResourceData() == resource)
            return panel->Pivot();
    if (ButtonFeedback* feedback = allResourcesButton.Get()) return &feedback->transform();
    return nullptr;
}
