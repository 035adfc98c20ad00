/*
 * Fills in and shows a one-button dialog, with a particle burst if one is set. Showing registers a
 * listener on the button, and Hide removes it again.
 */
#include "framework/views/CelebrationView.hpp"

#include <utility>

#include "engine/core/Log.hpp"

void CelebrationView::Inject(engine::Resolver& resolver) {
    _timeManager = resolver.Resolve<TimeManager>();
}

void CelebrationView::ShowCelebration(const std::string& headerTitle,
                                      const std::string& descriptionMessage,
                                      std::function<void()> onPositive) {
    if (!view || !positiveButton) {
        engine::Log::Error("CelebrationView on '" + name() +
                           "': view or positiveButton is not set.");
        return;
    }
    if (celebrationParticle) celebrationParticle->Play();
    if (titleText) titleText->text = headerTitle;
    if (messageText) messageText->text = descriptionMessage;
    engine::Ref<CelebrationView> self(this);
    _listeners.Add(*positiveButton, [self, callback = std::move(onPositive)] {
        // Hides before calling back, so a callback that opens this dialog again does not have its
        // new listener removed by Hide.
        if (self) self->Hide();
        if (callback) callback();
    });
    view->Show(false);
}

void CelebrationView::Hide() {
    if (view) view->Hide();
    _listeners.RemoveAll();
    if (_timeManager) _timeManager->PlayGame();
}
