#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/core/Transform.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/resources/ResourceData.hpp"

class ButtonFeedback;
class ResourcePanel;
class ResourceShowView;

// The resource counters on the screen's edge: one panel per shown resource, following the
// wallet while enabled. Flying resource icons land on the counter of their resource.
class DynamicResourceView : public engine::Component {
public:
    const engine::ObjectTemplate* resourcePanelPrefab = nullptr;
    engine::Ref<engine::Transform> listRoot;
    // Optional: opens the list of every held resource.
    engine::Ref<ButtonFeedback> allResourcesButton;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    // Every panel of a listed resource shows its amount; the others keep their text.
    void OnResourceUpdate(const ResourceDictionary& resources);
    // The wallet, in its order, with whole amounts.
    void ShowAllResources();
    // A new panel under listRoot showing 0; null (logged) without a template.
    ResourcePanel* CreateResourcePanel(const ResourceData* resource);
    // The icon of the first panel of the resource, else the all-resources button, else null.
    engine::Transform* GetResourceTransform(const ResourceData* resource) const;

    const std::vector<engine::Ref<ResourcePanel>>& ResourcePanels() const {
        return _resourcePanels;
    }

private:
    engine::Ref<ResourceShowView> _resourceShowView;
    engine::Ref<PlayerResource> _playerResource;
    std::vector<engine::Ref<ResourcePanel>> _resourcePanels;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
