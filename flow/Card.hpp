#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

class SkillCardVisual;

// A selectable card that stacks: every successful pick raises its stack level by one.
class Card : public engine::Component {
public:
    bool lockedByDefault = false;
    engine::Ref<::SkillCardVisual> skillCardVisual;

    // Raised by every successful pick, with the card.
    engine::Event<Card*> OnSelected;

    // The start hook: the lock from the editor, and taps on the face pick the card.
    void OnStart() override;
    // Nothing while locked; otherwise one stack level more and OnSelected.
    virtual void Select();

    ::SkillCardVisual* SkillCardVisual() const { return skillCardVisual.Get(); }
    // Cards rest inactive until first dealt, so before its start a card reads its editor lock.
    bool IsLocked() const { return hasStarted() ? _isLocked : lockedByDefault; }
    int CurrentStackLevel() const { return _currentStackLevel; }

protected:
    bool _isLocked = false;
    int _currentStackLevel = 0;

private:
    // The face whose taps this card listens to.
    // Ends with the card.
    engine::ScopedConnection _visualSelected;
};
