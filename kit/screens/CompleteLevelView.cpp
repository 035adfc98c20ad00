/*
 * Runs the level-complete screen from the completed signal to the request for the next level. The
 * signal shows the view, fills in the level and icon, and starts a score count whose end sends the
 * icons flying. A separate timer reveals the next button, and its click fires the load signal.
 * Inject must run before OnEnable, which uses the signal bus without a check.
 */
#include "kit/screens/CompleteLevelView.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/signals/GameSignals.hpp"
#include "framework/utilities/UIUtils.hpp"
#include "framework/views/UIView.hpp"

void CompleteLevelView::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _signalBus = &resolver.signalBus();
    _playerResource = resolver.Resolve<PlayerResource>();
    _storageManager = resolver.Resolve<StorageManager>();
    _utils = resolver.Resolve<UIUtils>();
}

void CompleteLevelView::SetCurrentScore(int score) {
    _currentScore = score;
    if (engine::TextLabel* text = scoreText.Get()) text->text = std::to_string(score);
}

void CompleteLevelView::OnCreate() {
    engine::Component::OnCreate();
    // Hidden until the timer in OnLevelComplete turns it on, so the player cannot leave before the
    // count has played.
    if (engine::Button* button = nextButton.Get()) button->sceneObject().SetActive(false);
}

void CompleteLevelView::OnEnable() {
    engine::Component::OnEnable();
    _subscriptions += _signalBus->Connect<GameSignals::LevelCompletedSignal>(
        this, &CompleteLevelView::OnLevelComplete);
    if (engine::Button* button = nextButton.Get())
        _subscriptions += button->OnClick.Connect(this, &CompleteLevelView::WinButtonClick);
}

void CompleteLevelView::OnDisable() {
    engine::Component::OnDisable();
    // Drops the bus and button connections together, so that enabling again does not connect the
    // handlers twice.
    _subscriptions.Clear();
}

void CompleteLevelView::OnLevelComplete() {
    if (UIView* v = view.Get()) v->Show(false);
    // The number comes from storage rather than from the signal, and is 0 when there is no store.
    const int level = _storageManager ? _storageManager->CurrentLevel() : 0;
    if (engine::TextLabel* text = levelText.Get()) text->text = "LEVEL " + std::to_string(level);
    const ResourceData* resource = _playerResource ? _playerResource->DefaultResource() : nullptr;
    if (engine::Image* image = resourceImage.Get(); image && resource)
        image->sprite = resource->unitPreviewSprite;
    SetCurrentScore(0);
    // Kept in a member because the icon callback reads it after this method has returned.
    _finalCurrentScore = _storageManager ? _storageManager->CurrentScore() : 0;

    if (UIUtils* utils = _utils.Get()) {
        // The count goes on after this call returns, so its callbacks hold a checked reference
        // instead of a bare this pointer.
        const engine::Ref<CompleteLevelView> self(this);
        engine::StartRoutine(*this, utils->IncrementScore(
                                        0, _finalCurrentScore, scoreIncrementDuration,
                                        [self](int value) {
                                            if (self) self->SetCurrentScore(value);
                                        },
                                        [self, resource] {
                                            CompleteLevelView* view = self.Get();
                                            // Checked again here because the helper or the image
                                            // may have gone while the score was counting.
                                            if (!view || !view->_utils || !view->resourceImage)
                                                return;
                                            view->_utils->MoveResourcesWithAnimation(
                                                view->resourceImage->transform(), resource,
                                                view->_finalCurrentScore, kScorePerIcon,
                                                view->spreadFactor, view->moveToResourceDuration);
                                        }));
    }

    engine::Log::Info("Level Complete UI OnLevelComplete");
    // Scheduled outside the branch above, so the button appears even without UIUtils. With the
    // default durations it comes after 1 + 1.25 * 1 = 2.25 s, a quarter of the icon time later
    // than count and flight together.
    engine::Tween::InvokeLater(*this, scoreIncrementDuration + 1.25f * moveToResourceDuration,
                               [](CompleteLevelView& self) {
                                   engine::Log::Info("set next button to true");
                                   if (engine::Button* button = self.nextButton.Get())
                                       button->sceneObject().SetActive(true);
                               });
}

void CompleteLevelView::WinButtonClick() {
    _signalBus->Fire(GameSignals::LevelLoadNextSignal{});
}
