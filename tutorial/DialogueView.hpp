#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/routine/Routine.hpp"

namespace engine {
class Button;
class RectTransform;
class SceneObject;
class TextLabel;
}  // namespace engine

// The tutorial's dialogue box: types a text character by character on game time, then waits
// for the player to acknowledge it with its button.
class DialogueView : public engine::Component {
public:
    engine::Ref<engine::SceneObject> dialoguePanel;
    engine::Ref<engine::RectTransform> dialogueRect;
    engine::Ref<engine::TextLabel> dialogueText;
    engine::Ref<engine::Button> button;
    // One callback: each new text's owner replaces it.
    std::function<void()> OnAcknowledged;

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    engine::RectTransform* DialogueRect() const { return dialogueRect.Get(); }
    // Shows the box and types `fullText` over `duration` seconds. A text still being typed is
    // stopped first, so two never append to one label.
    void StartTypewriterEffect(const std::string& fullText, float duration);
    // Stops the typing and hides the box.
    void Stop();
    // The button's handler: ignored while typing.
    void OnClick();

    bool IsTyping() const { return _typing; }
    // The box shows and its text is typed in full: what a click acknowledges.
    bool WaitsForAcknowledgement() const;

private:
    engine::Routine Type(std::string fullText, float duration);

    bool _typing = false;
    engine::RoutineHandle _typeRoutine;
    engine::ScopedConnections _subscriptions;
};
