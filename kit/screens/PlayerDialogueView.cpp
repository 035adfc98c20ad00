/*
 * Types a line of dialogue into a label and then reveals the continue button. OnStart calls Show,
 * which resets the screen and starts the typing routine; the routine turns the button on once the
 * whole text is in the label. A click reaches Continue, which fires the level-started signal on
 * the bus stored by Inject, so injection has to come first.
 */
#include "kit/screens/PlayerDialogueView.hpp"

#include <cstddef>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/scenes/GeneralSettings.hpp"
#include "framework/signals/GameSignals.hpp"
#include "framework/views/UIView.hpp"

namespace {

// UTF-8 continuation bytes look like 10xxxxxx: 0xA9 masks to 0x80, while ASCII 0x41 gives 0x40 and
// the lead byte 0xC3 gives 0xC0.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

// The length of the UTF-8 character starting at i.
std::size_t CharLength(const std::string& text, std::size_t i) {
    // Starting one past i makes the result at least 1, so the typing loop advances even on a stray
    // continuation byte.
    std::size_t end = i + 1;
    while (end < text.size() && IsContinuation(static_cast<unsigned char>(text[end]))) ++end;
    return end - i;
}

std::size_t CharCount(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char byte : text)
        if (!IsContinuation(byte)) ++count;
    return count;
}

void SetShown(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void PlayerDialogueView::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _signal = &resolver.signalBus();
    _settings = resolver.TryResolve<GeneralSettings>();
    _storageManager = resolver.TryResolve<StorageManager>();
}

void PlayerDialogueView::OnEnable() {
    engine::Component::OnEnable();
    if (engine::Button* button = continueButton.Get())
        _subscriptions += button->OnClick.Connect(this, &PlayerDialogueView::Continue);
}

void PlayerDialogueView::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void PlayerDialogueView::OnStart() {
    engine::Component::OnStart();
    Show();
}

void PlayerDialogueView::Show() {
    if (UIView* v = view.Get()) v->Show(false);
    SetShown(continueButtonPanel.Get(), false);
    SetShown(continueButton ? &continueButton->sceneObject() : nullptr, false);
    // The routine only appends, so text left from an earlier Show would stay in front.
    if (engine::TextLabel* text = dialogueText.Get()) text->text.clear();
    const std::size_t count = CharCount(_dialogue);
    // 25 characters give 0.02 seconds each; an empty line avoids the division by zero and shows
    // the button without typing.
    const float perChar = count > 0 ? kTypingDuration / static_cast<float>(count) : 0.0f;
    engine::StartRoutine(*this, CR_TypeText(_dialogue, dialogueText, perChar));
}

engine::Routine PlayerDialogueView::CR_TypeText(std::string fullText,
                                                engine::Ref<engine::TextLabel> textComponent,
                                                float perCharDelay) {
    for (std::size_t i = 0; i < fullText.size();) {
        const std::size_t length = CharLength(fullText, i);
        if (engine::TextLabel* text = textComponent.Get()) text->text.append(fullText, i, length);
        i += length;
        co_await engine::WaitForSeconds(perCharDelay);
    }
    SetShown(continueButton ? &continueButton->sceneObject() : nullptr, true);
    SetShown(continueButtonPanel.Get(), true);
}

void PlayerDialogueView::Continue() {
    engine::Log::Info("Continue button press");
    _signal->Fire(GameSignals::LevelStartedSignal{});
}
