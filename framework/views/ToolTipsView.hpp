#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/views/TooltipBuyButton.hpp"
#include "framework/views/TooltipResources.hpp"
#include "framework/views/TooltipText.hpp"

// The global tooltip service: one text tooltip, one resource-list tooltip and a pool of action
// tooltips, made under the text tooltip's parent.
class ToolTipsView : public engine::Component {
public:
    static constexpr int InitialPoolSize = 3;

    engine::Ref<TooltipText> tooltipText;
    engine::Ref<TooltipResources> tooltipResources;
    // Template of a TooltipBuyButton.
    const engine::ObjectTemplate* tooltipBuyButtonPrefab = nullptr;

    void OnStart() override;

    void ShowToolTip(engine::RectTransform* anchor, const std::string& title,
                     const std::string& contentText);
    void ShowToolTip(engine::RectTransform* anchor,
                     const std::vector<const ResourceData*>& resources,
                     const std::vector<int>& amounts);
    // A priced action tooltip; a press first returns it to the pool, then runs onClick. Null
    // (logged) when no tooltip can be made.
    TooltipBuyButton* ShowToolTip(engine::RectTransform* anchor, const std::string& title,
                                  const std::string& buttonTitle, const ResourceData* resourceData,
                                  float amt, bool canBuy, std::function<void()> onClick);
    void ShowToolTip(engine::RectTransform* anchor, const std::string& title,
                     const std::string& buttonTitle, std::function<void()> onClick);
    // Hides every action tooltip still out and returns it to the pool.
    void HideToolTips();

    const std::vector<engine::Ref<TooltipBuyButton>>& TooltipPool() const { return _tooltipPool; }
    const std::vector<engine::Ref<TooltipBuyButton>>& ActiveTooltips() const {
        return _activeTooltips;
    }

private:
    TooltipBuyButton* CreateTooltipInPool();
    TooltipBuyButton* GetTooltipFromPool();
    // Once only: a tooltip already in the pool is not added twice.
    void ReturnTooltipToPool(TooltipBuyButton* tooltip);
    std::function<void()> ReturnThenRun(TooltipBuyButton* tooltip, std::function<void()> onClick);

    std::vector<engine::Ref<TooltipBuyButton>> _tooltipPool;
    std::vector<engine::Ref<TooltipBuyButton>> _activeTooltips;
};
