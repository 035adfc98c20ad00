/*
 * Forwards showing and hiding to the referenced view; without one, each call logs an error naming
 * this component and does nothing else.
 */
#include "framework/scenes/LoadingView.hpp"

#include <string>

#include "engine/core/Log.hpp"

void LoadingView::Show() {
    if (!view) {
        engine::Log::Error("LoadingView::Show on '" + name() + "': no view is set.");
        return;
    }
    view->Show(true);
}

void LoadingView::Hide() {
    if (!view) {
        engine::Log::Error("LoadingView::Hide on '" + name() + "': no view is set.");
        return;
    }
    view->Hide();
}
