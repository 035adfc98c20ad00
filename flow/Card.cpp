#include "flow/Card.hpp"

#include "flow/SkillCardVisual.hpp"

void Card::OnStart() {
    engine::Component::OnStart();
    _isLocked = lockedByDefault;
    if (::SkillCardVisual* visual = skillCardVisual.Get()) {
        visual->onSelected.Add(this, &Card::Select);
        _listenedVisual = engine::Ref<::SkillCardVisual>(visual);
    }
}

void Card::OnDestroy() {
    engine::Component::OnDestroy();
    if (::SkillCardVisual* visual = _listenedVisual.Get())
        visual->onSelected.Remove(this, &Card::Select);
    _listenedVisual.Reset();
}

void Card::Select() {
    if (IsLocked()) return;
    ++_currentStackLevel;
    OnSelected.Raise(this);
}
