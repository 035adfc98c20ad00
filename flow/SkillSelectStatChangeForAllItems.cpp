#include "flow/SkillSelectStatChangeForAllItems.hpp"

#include "flow/SkillData.hpp"
#include "flow/SkillStatLedger.hpp"
#include "framework/Stat.hpp"

void SkillSelectStatChangeForAllItems::OnEnable() {
    engine::Component::OnEnable();
    if (!skillData) return;
    skillData->OnSelected.Add(this, &SkillSelectStatChangeForAllItems::OnSkillSelected);
    _listenedSkill = skillData;
}

void SkillSelectStatChangeForAllItems::OnDisable() {
    engine::Component::OnDisable();
    if (_listenedSkill)
        _listenedSkill->OnSelected.Remove(this, &SkillSelectStatChangeForAllItems::OnSkillSelected);
    _listenedSkill = nullptr;
}

void SkillSelectStatChangeForAllItems::OnDestroy() {
    engine::Component::OnDestroy();
    SkillStatLedger::Restore(this);
}

void SkillSelectStatChangeForAllItems::OnSkillSelected(SkillCard*) {
    for (Stat* stat : manuallySelectedStat)
        if (stat)
            SkillStatLedger::Write(this, *stat, stat->currentValue + stat->currentValue * change);
}
