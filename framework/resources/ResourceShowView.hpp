/*
 * Declares a popup that passes rewards to its list panel and shows its view, keeping no copy of
 * them.
 */
#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/resources/ResourceListPanel.hpp"
#include "framework/views/UIView.hpp"

// The "all resources" popup.
class ResourceShowView : public engine::Component {
public:
    engine::Ref<UIView> view;
    engine::Ref<ResourceListPanel> resourceListPanel;
    // Passed to Show by ShowDebug, along the same path as other rewards.
    std::vector<ResourceAmountData> debugRewardData;

    void Show(const std::vector<ResourceAmountData>& rewards);
    void ShowDebug() { Show(debugRewardData); }
};
