/*
 * Shows gained rewards in a popup and keeps a copy of them until the view reports that it has
 * hidden, which then launches the flying icons. The hidden event is heard only while this
 * component is enabled.
 */
#include "framework/resources/ResourceGainView.hpp"

#include <utility>

#include "engine/core/Log.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/utilities/UIUtils.hpp"

void ResourceGainView::Inject(engine::Resolver& resolver) {
    _utils = resolver.Resolve<UIUtils>();
}

void ResourceGainView::OnEnable() {
    if (view) _subscriptions += view->OnHidden.Connect(this, &ResourceGainView::OnViewHidden);
}

void ResourceGainView::OnDisable() {
    _subscriptions.Clear();
}

void ResourceGainView::Show(const std::vector<ResourceAmountData>& rewards) {
    if (!view || !resourceListPanel) {
        engine::Log::Error("ResourceGainView on '" + name() + "' lacks its view or its list.");
        return;
    }
    // Replaces what an earlier call stored, so a gain whose popup has not yet hidden loses its
    // icons.
    _rewards = rewards;
    resourceListPanel->Show(rewards);
    view->Show(false);
}

void ResourceGainView::OnViewHidden() {
    // The icons fly once per shown gain: hiding the popup again sends nothing more.
    const std::vector<ResourceAmountData> rewards = std::move(_rewards);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. This comes
    // before the checks, so a gain is used up even when no icons can fly.
    _rewards.clear();
    if (rewards.empty()) return;
    if (!_utils) {
        engine::Log::Error("ResourceGainView on '" + name() +
                           "' has no UI utilities to fly icons.");
        return;
    }
    for (const ResourceAmountData& reward : rewards)
        _utils->MoveResourcesWithAnimation(transform(), reward.resourceData, 1, 1.0f, kSpreadFactor,
                                           kMoveDuration);
}
