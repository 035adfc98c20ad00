#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/resources/ResourceListPanel.hpp"
#include "framework/views/UIView.hpp"

class UIUtils;

// The popup of gained rewards; when it has hidden, one icon per reward flies to its counter.
class ResourceGainView : public engine::Component {
public:
    static constexpr float kSpreadFactor = 10.0f;
    static constexpr float kMoveDuration = 0.35f;

    engine::Ref<UIView> view;
    engine::Ref<ResourceListPanel> resourceListPanel;
    std::vector<ResourceAmountData> debugRewardData;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

    void Show(const std::vector<ResourceAmountData>& rewards);
    void ShowDebug() { Show(debugRewardData); }

    const std::vector<ResourceAmountData>& Rewards() const { return _rewards; }

private:
    void OnViewHidden();

    engine::Ref<UIUtils> _utils;
    std::vector<ResourceAmountData> _rewards;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
