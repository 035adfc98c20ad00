/*
 * Keeps the in-level bar in step with the game through signals. A started level resets the fill
 * and the two level numbers, and progress signals then move the fill. The remaining methods fire
 * level signals by hand. The bus comes from Inject, which must run before OnEnable.
 */
#include "kit/screens/InLevelView.hpp"

#include <string>

#include "engine/di/SignalBus.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/views/UIView.hpp"

void InLevelView::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _storageManager = resolver.Resolve<StorageManager>();
    _signalBus = &resolver.signalBus();
}

void InLevelView::OnEnable() {
    engine::Component::OnEnable();
    _subscriptions +=
        _signalBus->Connect<GameSignals::LevelStartedSignal>(this, &InLevelView::PrepareUI);
    _subscriptions += _signalBus->Connect(this, &InLevelView::StatusUpdate);
}

void InLevelView::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void InLevelView::OnStart() {
    engine::Component::OnStart();
    // When this is off, the view stays as it is until a level start finds it hidden and shows it.
    if (!showFromStart) return;
    engine::Tween::InvokeLater(
        *this, kShowDelay,
        [](InLevelView& self) {
            if (UIView* v = self.view.Get()) v->Show(false);
        },
        true);
}

void InLevelView::PrepareUI() {
    // A view already on screen is not shown a second time.
    if (UIView* v = view.Get(); v && v->IsHidden()) v->Show(false);
    if (engine::Image* fill = progressFill.Get()) fill->SetFillAmount(0.0f);
    const int level = _storageManager ? _storageManager->CurrentLevel() : 0;
    if (engine::TextLabel* text = currentLevel.Get()) text->text = std::to_string(level);
    // A stored level of 4 puts 4 and 5 at the two ends of the bar.
    if (engine::TextLabel* text = nextLevel.Get()) text->text = std::to_string(level + 1);
}

void InLevelView::StatusUpdate(const GameSignals::ProgressUpdatedSignal& signal) {
    // The bar's image keeps the fill within 0..1.
    if (engine::Image* fill = progressFill.Get()) fill->SetFillAmount(signal.Progress);
}

void InLevelView::DoLevelComplete() {
    // Sent without a level number; the level-complete screen reads the level from storage.
    _signalBus->Fire(GameSignals::LevelCompletedSignal{});
}

void InLevelView::DoLevelFail() {
    _signalBus->Fire(GameSignals::LevelFailedSignal{});
}

void InLevelView::Restart() {
    _signalBus->Fire(GameSignals::LevelLoadSameSignal{});
}
