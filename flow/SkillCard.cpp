/*
 * Decides whether a skill card can be picked, and announces the pick through the skill's
 * OnSelected. Select demands full availability, while SelectCardForced tests only the lock; both
 * call Card::Select before raising the event, so listeners run after the base pick.
 */
#include "flow/SkillCard.hpp"

#include "engine/core/Log.hpp"
#include "flow/SkillCardVisual.hpp"
#include "flow/SkillData.hpp"
#include "flow/SkillPreconditionBase.hpp"

void SkillCard::OnStart() {
    Card::OnStart();
    if (!autoInit || !skillData) return;
    if (::SkillCardVisual* visual = skillCardVisual.Get()) {
        // Initialize comes first because it creates the stars that Refresh then sets for level 0.
        visual->Initialize(skillData->icon, skillData->title, skillData->unlockDescription,
                           skillData->isStackable, skillData->maxStackLevel);
        visual->Refresh(skillData, 0);
    }
}

bool SkillCard::IsAvailable() const {
    if (!skillData || IsLocked() || !ArePreconditionsMet()) return false;
    // With a maxStackLevel of 3 the card is open at levels 0 to 2 and closed at 3; an unstackable
    // one is open only at 0.
    if (skillData->isStackable) return _currentStackLevel < skillData->maxStackLevel;
    return _currentStackLevel == 0;
}

bool SkillCard::ArePreconditionsMet() const {
    for (const auto& precondition : preconditions) {
        // A precondition that is gone no longer guards the card.
        if (SkillPreconditionBase* check = precondition.Get(); check && !check->IsSatisfied())
            return false;
    }
    return true;
}

// An unstackable card is never maxed, even once picked; IsAvailable closes it by its level
// instead.
bool SkillCard::IsMaxed() const {
    return skillData && skillData->isStackable && _currentStackLevel >= skillData->maxStackLevel;
}

// True at any level for a stackable skill; a card without a skill is treated as unstackable.
bool SkillCard::SelectedWhenUnstackable() const {
    return (skillData && skillData->isStackable) || _currentStackLevel == 0;
}

void SkillCard::Select() {
    if (!IsAvailable()) {
        engine::Log::Warning(
            "Cannot select card. Preconditions not met, card is locked, or card is maxed out.");
        return;
    }
    Card::Select();
    RaiseSkillSelected();
}

void SkillCard::SelectCardForced() {
    if (IsLocked()) return;
    Card::Select();
    RaiseSkillSelected();
}

void SkillCard::Refresh() {
    if (::SkillCardVisual* visual = skillCardVisual.Get())
        visual->Refresh(skillData, _currentStackLevel);
}

void SkillCard::RaiseSkillSelected() {
    if (skillData && !skillData->OnSelected.Empty()) skillData->OnSelected.Raise(this);
}
