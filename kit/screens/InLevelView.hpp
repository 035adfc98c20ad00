/*
 * Declares the in-level bar, driven by level-start and progress signals, with methods that send
 * level signals for testing.
 */
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/signals/GameSignals.hpp"

namespace engine {
class SignalBus;
}
class StorageManager;
class UIView;

// The in-level bar: this level's and the next level's numbers and the progress fill.
class InLevelView : public engine::Component {
public:
    // Seconds between OnStart and the first showing of the view.
    static constexpr float kShowDelay = 0.25f;

    engine::Ref<engine::TextLabel> currentLevel;
    engine::Ref<engine::TextLabel> nextLevel;
    // Takes the progress as a fraction, where 0 is empty and 1 is full.
    engine::Ref<engine::Image> progressFill;
    engine::Ref<UIView> view;
    // Read once in OnStart, so a later change has no effect on the first showing.
    bool showFromStart = true;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

    void PrepareUI();
    void StatusUpdate(const GameSignals::ProgressUpdatedSignal& signal);
    // Debug buttons.
    void DoLevelComplete();
    void DoLevelFail();
    void Restart();

private:
    StorageManager* _storageManager = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    // Holds the signal connections while the component is enabled; clearing it disconnects them.
    engine::ScopedConnections _subscriptions;
};
