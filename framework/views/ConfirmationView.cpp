/*
 * Shows a question with one or two answers and holds the game paused until Hide runs. Showing
 * registers a listener per button, and Hide drops both, so the answer not chosen cannot fire for a
 * later question.
 */
#include "framework/views/ConfirmationView.hpp"

#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"

void ConfirmationView::Inject(engine::Resolver& resolver) {
    _timeManager = resolver.Resolve<TimeManager>();
}

void ConfirmationView::ShowConfirmation(const std::string& headerTitle,
                                        const std::string& descriptionMessage, bool showNegative,
                                        std::function<void()> onPositive,
                                        std::function<void()> onNegative) {
    // Checked first, so a broken dialog never leaves the game paused.
    if (!view || !positiveButton || !negativeButton) {
        engine::Log::Error("ConfirmationView on '" + name() +
                           "': view, positiveButton or negativeButton is not set.");
        return;
    }
    if (_timeManager) _timeManager->PauseGame();
    if (titleText) titleText->text = headerTitle;
    if (messageText) messageText->text = descriptionMessage;
    engine::Ref<ConfirmationView> self(this);
    _listeners.Add(*positiveButton, [self, callback = std::move(onPositive)] {
        // Hiding comes first, so a callback that asks the next question keeps its new listeners
        // and its pause.
        if (self) self->Hide();
        if (callback) callback();
    });
    // Set on each showing, because the previous question may have hidden the button.
    negativeButton->sceneObject().SetActive(showNegative);
    _listeners.Add(*negativeButton, [self, callback = std::move(onNegative)] {
        if (self) self->Hide();
        if (callback) callback();
    });
    view->Show(false);
}

void ConfirmationView::Hide() {
    if (view) view->Hide();
    _listeners.RemoveAll();
    if (_timeManager) _timeManager->PlayGame();
}
