#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextLabel.hpp"

namespace engine {
class SignalBus;
}
class GeneralSettings;
class StorageManager;
class UIView;

// A line of dialogue typed out in about half a second; its continue button starts the level.
class PlayerDialogueView : public engine::Component {
public:
    static constexpr float kTypingDuration = 0.5f;

    engine::Ref<UIView> view;
    engine::Ref<engine::TextLabel> dialogueText;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::SceneObject> continueButtonPanel;
    // Editor-set: the text to type.
    std::string _dialogue;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

    void Show();
    void Continue();
    // Appends the text one character (not one byte) at a time, perCharDelay seconds of game time
    // apart, then shows the continue button.
    engine::Routine CR_TypeText(std::string fullText, engine::Ref<engine::TextLabel> textComponent,
                                float perCharDelay);

private:
    engine::SignalBus* _signal = nullptr;
    const GeneralSettings* _settings = nullptr;
    StorageManager* _storageManager = nullptr;
    engine::ScopedConnections _subscriptions;
};
