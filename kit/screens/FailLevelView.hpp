/*
 * Declares the failed screen, whose widgets are optional references and whose signal bus is
 * required.
 */
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextLabel.hpp"

namespace engine {
class SignalBus;
}
class StorageManager;
class UIView;

// The level-failed screen with its retry button.
class FailLevelView : public engine::Component {
public:
    // Despite its name, it shows the number of the level that was failed.
    engine::Ref<engine::TextLabel> levelCompleteText;
    engine::Ref<engine::Button> reloadButton;
    engine::Ref<UIView> view;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowView();
    void LoseButtonClick();

private:
    engine::SignalBus* _signalBus = nullptr;
    StorageManager* _storageManager = nullptr;
    // Filled in OnEnable and cleared in OnDisable, so a disabled screen does not react.
    engine::ScopedConnections _subscriptions;
};
