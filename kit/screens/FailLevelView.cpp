/*
 * Shows the level-failed screen when the failed signal arrives and turns a click on its button
 * into a request to load the same level. Both connections last from OnEnable to OnDisable, and
 * Inject must have set the bus before the first of these.
 */
#include "kit/screens/FailLevelView.hpp"

#include <string>

#include "engine/di/SignalBus.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/signals/GameSignals.hpp"
#include "framework/views/UIView.hpp"

void FailLevelView::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _signalBus = &resolver.signalBus();
    _storageManager = resolver.Resolve<StorageManager>();
}

void FailLevelView::OnEnable() {
    engine::Component::OnEnable();
    _subscriptions +=
        _signalBus->Connect<GameSignals::LevelFailedSignal>(this, &FailLevelView::ShowView);
    if (engine::Button* button = reloadButton.Get())
        _subscriptions += button->OnClick.Connect(this, &FailLevelView::LoseButtonClick);
}

void FailLevelView::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void FailLevelView::ShowView() {
    if (UIView* v = view.Get()) v->Show(false);
    // Without a store the label reads "LEVEL 0".
    const int level = _storageManager ? _storageManager->CurrentLevel() : 0;
    if (engine::TextLabel* text = levelCompleteText.Get())
        text->text = "LEVEL " + std::to_string(level);
}

void FailLevelView::LoseButtonClick() {
    // The view just asks; loading is left to whoever listens.
    _signalBus->Fire(GameSignals::LevelLoadSameSignal{});
}
