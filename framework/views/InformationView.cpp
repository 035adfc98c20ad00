/*
 * Shows a message and schedules its hiding after the given duration.
 */
#include "framework/views/InformationView.hpp"

#include "engine/core/Log.hpp"
#include "engine/tween/Tween.hpp"

void InformationView::Show(const std::string& description, float duration) {
    if (!view) {
        engine::Log::Error("InformationView on '" + name() + "': no view is set.");
        return;
    }
    if (descriptionText) descriptionText->text = description;
    view->Show(false);
    engine::Tween::InvokeLater(
        *this, duration,
        [](InformationView& information) {
            // Checked again because the view may have gone while the timer ran.
            if (information.view) information.view->Hide();
        },
        true);
}
