/*
 * Serves tooltips on request: texts and resource lists go to one fixed tooltip each, while action
 * tooltips come from a pool that grows when it runs dry. A shown action tooltip moves from
 * _tooltipPool to _activeTooltips and comes back on its press or through HideToolTips. Both lists
 * hold references that can go empty when a tooltip is destroyed, so dead entries are dropped along
 * the way.
 */
#include "framework/views/ToolTipsView.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"

namespace {
// Removes the given tooltip and, in the same pass, every entry whose object is gone. With null it
// removes just the dead ones: a list of A, dead, B becomes A, B.
void Forget(std::vector<engine::Ref<TooltipBuyButton>>& list, const TooltipBuyButton* tooltip) {
    std::erase_if(list, [tooltip](const engine::Ref<TooltipBuyButton>& entry) {
        return !entry || entry.Get() == tooltip;
    });
}
}  // namespace

void ToolTipsView::OnStart() {
    // The first failure ends the loop, so a missing template is logged once here and not three
    // times.
    for (int i = 0; i < InitialPoolSize; ++i)
        if (!CreateTooltipInPool()) break;
}

void ToolTipsView::ShowToolTip(engine::RectTransform* anchor, const std::string& title,
                               const std::string& contentText) {
    if (!tooltipText) {
        engine::Log::Error("ToolTipsView has no text tooltip.");
        return;
    }
    tooltipText->Show(anchor, title, contentText);
}

void ToolTipsView::ShowToolTip(engine::RectTransform* anchor,
                               const std::vector<const ResourceData*>& resources,
                               const std::vector<int>& amounts) {
    if (!tooltipResources) {
        engine::Log::Error("ToolTipsView has no resource tooltip.");
        return;
    }
    tooltipResources->SetResources(anchor, resources, amounts);
}

TooltipBuyButton* ToolTipsView::ShowToolTip(engine::RectTransform* anchor, const std::string& title,
                                            const std::string& buttonTitle,
                                            const ResourceData* resourceData, float amt,
                                            bool canBuy, std::function<void()> onClick) {
    TooltipBuyButton* tooltip = GetTooltipFromPool();
    if (!tooltip) return nullptr;
    // Listed as active before Show, so code that runs during Show can already reach it through
    // HideToolTips.
    _activeTooltips.emplace_back(tooltip);
    tooltip->Show(anchor, title, buttonTitle, resourceData, amt, canBuy,
                  ReturnThenRun(tooltip, std::move(onClick)));
    return tooltip;
}

void ToolTipsView::ShowToolTip(engine::RectTransform* anchor, const std::string& title,
                               const std::string& buttonTitle, std::function<void()> onClick) {
    TooltipBuyButton* tooltip = GetTooltipFromPool();
    if (!tooltip) return;
    _activeTooltips.emplace_back(tooltip);
    tooltip->Show(anchor, title, buttonTitle, ReturnThenRun(tooltip, std::move(onClick)));
}

void ToolTipsView::HideToolTips() {
    // Hiding may run other code; go over a copy.
    const std::vector<engine::Ref<TooltipBuyButton>> active = _activeTooltips;
    for (const engine::Ref<TooltipBuyButton>& entry : active) {
        if (TooltipBuyButton* tooltip = entry.Get()) {
            tooltip->Hide();
            ReturnTooltipToPool(tooltip);
        }
    }
    _activeTooltips.clear();
}

TooltipBuyButton* ToolTipsView::CreateTooltipInPool() {
    if (!tooltipBuyButtonPrefab) {
        engine::Log::Error("ToolTipsView has no action tooltip template.");
        return nullptr;
    }
    engine::Transform* parent = tooltipText ? tooltipText->transform().parent() : nullptr;
    if (!parent) parent = &transform();
    engine::SceneObject* object = engine::Spawn(*tooltipBuyButtonPrefab, parent);
    TooltipBuyButton* tooltip = object ? object->GetComponent<TooltipBuyButton>() : nullptr;
    if (!tooltip) {
        engine::Log::Error("ToolTipsView: the action tooltip template made no TooltipBuyButton.");
        // A spawned object without the component would stay in the scene unused, so it is
        // destroyed.
        if (object) engine::Destroy(object);
        return nullptr;
    }
    _tooltipPool.emplace_back(tooltip);
    return tooltip;
}

TooltipBuyButton* ToolTipsView::GetTooltipFromPool() {
    Forget(_tooltipPool, nullptr);
    // CreateTooltipInPool adds the new tooltip to the pool itself, so it is taken from the front
    // below like a pooled one.
    if (_tooltipPool.empty() && !CreateTooltipInPool()) return nullptr;
    TooltipBuyButton* tooltip = _tooltipPool.front().Get();
    // Taken from the front and returned at the back, so tooltips rotate: from A, B, C, using and
    // returning A leaves B, C, A.
    _tooltipPool.erase(_tooltipPool.begin());
    return tooltip;
}

void ToolTipsView::ReturnTooltipToPool(TooltipBuyButton* tooltip) {
    if (!tooltip) return;
    Forget(_activeTooltips, tooltip);
    const bool pooled =
        std::any_of(_tooltipPool.begin(), _tooltipPool.end(),
                    [tooltip](const auto& entry) { return entry.Get() == tooltip; });
    if (!pooled) _tooltipPool.emplace_back(tooltip);
}

std::function<void()> ToolTipsView::ReturnThenRun(TooltipBuyButton* tooltip,
                                                  std::function<void()> onClick) {
    engine::Ref<ToolTipsView> self(this);
    engine::Ref<TooltipBuyButton> tooltipRef(tooltip);
    return [self, tooltipRef, onClick = std::move(onClick)] {
        // Back in the pool before onClick runs, so an onClick that opens another tooltip can be
        // given this same one.
        if (ToolTipsView* view = self.Get()) view->ReturnTooltipToPool(tooltipRef.Get());
        if (onClick) onClick();
    };
}
