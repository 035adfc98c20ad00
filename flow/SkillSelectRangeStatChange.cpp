#include "flow/SkillSelectRangeStatChange.hpp"

#include "engine/core/Log.hpp"
#include "flow/SkillData.hpp"
#include "flow/SkillStatLedger.hpp"
#include "framework/Stat.hpp"

void SkillSelectRangeStatChange::OnEnable() {
    engine::Component::OnEnable();
    if (!skillData) return;
    skillData->OnSelected.Add(this, &SkillSelectRangeStatChange::OnSkillSelected);
    _listenedSkill = skillData;
}

void SkillSelectRangeStatChange::OnDisable() {
    engine::Component::OnDisable();
    if (_listenedSkill)
        _listenedSkill->OnSelected.Remove(this, &SkillSelectRangeStatChange::OnSkillSelected);
    _listenedSkill = nullptr;
}

void SkillSelectRangeStatChange::OnDestroy() {
    engine::Component::OnDestroy();
    SkillStatLedger::Restore(this);
}

void SkillSelectRangeStatChange::OnSkillSelected(SkillCard*) {
    if (!stat) {
        engine::Log::Warning("SkillSelectRangeStatChange on '" + name() +
                             "' has no stat to change.");
        return;
    }
    SkillStatLedger::Write(this, *stat, stat->currentValue + increase);
}
