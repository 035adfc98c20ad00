/*
 * Rebuilds a list of resource buttons from the given rewards, keeping handles to them so that the
 * next call can remove them.
 */
#include "framework/resources/ResourceListPanel.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "framework/resources/ResourceButton.hpp"

void ResourceListPanel::Show(const std::vector<ResourceAmountData>& rewards) {
    // The old buttons go before any check, so an empty list clears the panel. A button destroyed
    // elsewhere is skipped.
    for (const engine::Ref<ResourceButton>& button : _resourceButtons)
        if (ResourceButton* b = button.Get()) engine::Destroy(&b->sceneObject());
    _resourceButtons.clear();
    if (rewards.empty()) return;
    if (!resourceButtonPrefab) {
        engine::Log::Error("ResourceListPanel on '" + name() +
                           "' has no resource button template.");
        return;
    }
    // Without a set parent the buttons go under the panel itself.
    engine::Transform* under = parent.Get() ? parent.Get() : &transform();
    for (const ResourceAmountData& reward : rewards) {
        engine::SceneObject* object = engine::Spawn(*resourceButtonPrefab, under);
        ResourceButton* button = object ? object->GetComponent<ResourceButton>() : nullptr;
        if (!button) {
            engine::Log::Error("ResourceListPanel on '" + name() +
                               "': the template made no ResourceButton.");
            // An object without the component would stay on screen untracked, so it is removed and
            // the remaining rewards are still built.
            if (object) engine::Destroy(object);
            continue;
        }
        button->Init(reward.resourceData, reward.amount, nullptr);
        _resourceButtons.emplace_back(button);
    }
}
