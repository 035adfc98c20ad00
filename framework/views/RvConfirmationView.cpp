/*
 * Opens a dialog that offers a reward while the game is paused. ShowConfirmation pauses, fills the
 * texts, connects both outcomes and shows the view; either outcome goes through Hide, which undoes
 * the listeners and the pause before the caller's callback runs. Each show adds listeners, so a
 * Hide between two shows keeps the earlier callbacks out of the later offer.
 */
#include "framework/views/RvConfirmationView.hpp"

#include <utility>

#include "engine/core/Log.hpp"

void RvConfirmationView::Inject(engine::Resolver& resolver) {
    _timeManager = resolver.Resolve<TimeManager>();
}

void RvConfirmationView::ShowConfirmation(const std::string& headerTitle,
                                          const std::string& descriptionMessage,
                                          const engine::Sprite* icon, const std::string& placement,
                                          std::function<void()> onRewarded,
                                          std::function<void()> onClosed) {
    // Checked first, so a broken dialog never leaves the game paused.
    if (!view || !positiveButton || !negativeButton) {
        engine::Log::Error("RvConfirmationView on '" + name() +
                           "': view, positiveButton or negativeButton is not set.");
        return;
    }
    if (_timeManager) _timeManager->PauseGame();
    if (titleText) titleText->text = headerTitle;
    if (iconImage) iconImage->sprite = icon;
    if (messageText) messageText->text = descriptionMessage;
    positiveButton->SetPlacement(placement);
    positiveButton->Init();
    // The listeners test this reference before using it, so the caller's callback still runs if
    // the dialog is gone by then.
    engine::Ref<RvConfirmationView> self(this);
    positiveButton->OnRewarded.Add([self, callback = std::move(onRewarded)](const std::string&) {
        if (self) self->Hide();
        if (callback) callback();
    });
    _listeners.Add(*negativeButton, [self, callback = std::move(onClosed)] {
        if (self) self->Hide();
        if (callback) callback();
    });
    view->Show(false);
}

void RvConfirmationView::Hide() {
    if (view) view->Hide();
    // Drops every listener of OnRewarded, whoever added it, while RemoveAll takes off just the
    // ones added here.
    if (positiveButton) positiveButton->OnRewarded.Clear();
    _listeners.RemoveAll();
    if (_timeManager) _timeManager->PlayGame();
}
