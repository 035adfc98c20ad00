/*
 * Types a text into a label with a routine and then takes one click as the acknowledgement.
 * StartTypewriterEffect starts Type, which holds _typing true until the last character; OnClick
 * does nothing until then, and afterwards runs the callback and closes the box.
 */
#include "tutorial/DialogueView.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextLabel.hpp"

namespace {

// The number of UTF-16 code units of a UTF-8 text: characters beyond the basic plane take two.
std::size_t Utf16Length(const std::string& text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length in bytes: 0xC3 starts a two-byte character counted as one
        // unit, 0xF0 a four-byte one counted as two.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

}  // namespace

void DialogueView::OnEnable() {
    if (button) _subscriptions += button->OnClick.Connect([this] { OnClick(); });
}

void DialogueView::OnStart() {
    // A text may have been started before OnStart runs; its box must then stay open.
    if (dialoguePanel && !_typing && !IsRoutineRunning(_typeRoutine))
        dialoguePanel->SetActive(false);
}

void DialogueView::OnDisable() {
    _subscriptions.Clear();
}

void DialogueView::StartTypewriterEffect(const std::string& fullText, float duration) {
    if (dialoguePanel) dialoguePanel->SetActive(true);
    engine::StopRoutine(_typeRoutine);
    _typeRoutine = engine::StartRoutine(*this, Type(fullText, duration));
}

void DialogueView::Stop() {
    engine::StopRoutine(_typeRoutine);
    _typeRoutine = {};
    if (dialoguePanel) dialoguePanel->SetActive(false);
}

bool DialogueView::WaitsForAcknowledgement() const {
    return !_typing && dialoguePanel && dialoguePanel->activeInHierarchy();
}

void DialogueView::OnClick() {
    if (_typing) return;
    // Taken before the call: the callback may hand the box a new text and callback.
    std::function<void()> acknowledged = OnAcknowledged;
    if (acknowledged) acknowledged();
    // If _typing is true here, the callback has begun a new text, and the box stays open for it.
    if (dialoguePanel && !_typing) dialoguePanel->SetActive(false);
}

// Takes the text by value, because the routine goes on after the caller's string may be gone.
engine::Routine DialogueView::Type(std::string fullText, float duration) {
    _typing = true;
    if (dialogueText) dialogueText->text.clear();
    const std::size_t units = Utf16Length(fullText);
    // Two seconds over 40 units give 0.05 seconds each; an empty text skips the division by zero.
    const float perCharacter = units > 0 ? duration / static_cast<float>(units) : 0.0f;
    for (std::size_t i = 0; i < fullText.size();) {
        const auto lead = static_cast<unsigned char>(fullText[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Adds all bytes of a character together, so the label never shows half of one.
        if (dialogueText) dialogueText->text += fullText.substr(i, length);
        i += length;
        co_await engine::WaitForSeconds(perCharacter);
        // A character beyond the basic plane counts twice in the time per character.
        if (length == 4) co_await engine::WaitForSeconds(perCharacter);
    }
    _typing = false;
}
