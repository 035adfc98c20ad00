/*
 * Starts a card with its editor lock, then counts picks; the level rises before OnSelected, so
 * listeners read the new one.
 */
#include "flow/Card.hpp"

#include "flow/SkillCardVisual.hpp"

void Card::OnStart() {
    engine::Component::OnStart();
    _isLocked = lockedByDefault;
    if (::SkillCardVisual* visual = skillCardVisual.Get())
        _visualSelected = visual->onSelected.Connect(this, &Card::Select);
}

void Card::Select() {
    if (IsLocked()) return;
    ++_currentStackLevel;
    OnSelected.Raise(this);
}
