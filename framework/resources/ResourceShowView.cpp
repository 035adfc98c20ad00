/*
 * Fills the list before showing the popup; if either part is missing, it logs an error and shows
 * nothing.
 */
#include "framework/resources/ResourceShowView.hpp"

#include "engine/core/Log.hpp"

void ResourceShowView::Show(const std::vector<ResourceAmountData>& rewards) {
    if (!view || !resourceListPanel) {
        engine::Log::Error("ResourceShowView on '" + name() + "' lacks its view or its list.");
        return;
    }
    resourceListPanel->Show(rewards);
    view->Show(false);
}
