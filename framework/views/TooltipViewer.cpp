/*
 * Passes a request from a scene element to the injected ToolTipsView, with the element's own
 * RectTransform as anchor. Inject has to run first; without a view both methods log an error and
 * return.
 */
#include "framework/views/TooltipViewer.hpp"

#include "engine/core/Log.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/views/ToolTipsView.hpp"

void TooltipViewer::Inject(engine::Resolver& resolver) {
    _toolTipsView = resolver.Resolve<ToolTipsView>();
}

void TooltipViewer::ShowText() {
    if (!_toolTipsView) {
        engine::Log::Error("TooltipViewer on '" + name() + "' has no tooltip service.");
        return;
    }
    _toolTipsView->ShowToolTip(GetComponent<engine::RectTransform>(), header, description);
}

void TooltipViewer::ShowResources() {
    if (!_toolTipsView) {
        engine::Log::Error("TooltipViewer on '" + name() + "' has no tooltip service.");
        return;
    }
    // The two vectors select the resource overload of ShowToolTip, as two strings select the text
    // one.
    _toolTipsView->ShowToolTip(GetComponent<engine::RectTransform>(), resources, amounts);
}
