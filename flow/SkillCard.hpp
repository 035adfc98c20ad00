#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "flow/Card.hpp"

class SkillData;
class SkillPreconditionBase;

// One in-run skill card of the battle's card pool: a stackable card of one skill, open while
// its preconditions hold and its stack is not full.
class SkillCard : public Card {
public:
    ::SkillData* skillData = nullptr;
    std::vector<engine::Ref<SkillPreconditionBase>> preconditions;
    // Dress the face from the skill when the card starts.
    bool autoInit = true;

    void OnStart() override;
    // The pick with the availability test; the skill's effects follow the pool's record.
    void Select() override;

    ::SkillData* SkillData() const { return skillData; }
    void SetSkillData(::SkillData* data) { skillData = data; }

    bool IsAvailable() const;
    // Every precondition in order, stopping at the first that fails; none is true.
    bool ArePreconditionsMet() const;
    bool IsMaxed() const;
    bool SelectedWhenUnstackable() const;
    // The pick without the availability test (a replayed pick); nothing while locked.
    void SelectCardForced();
    // Redraws the face for the current stack level.
    void Refresh();

private:
    void RaiseSkillSelected();
};
