/*
 * Turns picks of a skill into a flat stat increase, written through SkillStatLedger. Disabling
 * only stops listening; Restore is called on destruction, with this component as the key its
 * writes were made under.
 */
#include "flow/SkillSelectRangeStatChange.hpp"

#include "engine/core/Log.hpp"
#include "flow/SkillData.hpp"
#include "flow/SkillStatLedger.hpp"
#include "framework/stats/Stat.hpp"

void SkillSelectRangeStatChange::OnEnable() {
    engine::Component::OnEnable();
    if (!skillData) return;
    _subscriptions +=
        skillData->OnSelected.Connect(this, &SkillSelectRangeStatChange::OnSkillSelected);
}

void SkillSelectRangeStatChange::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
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
    // Each pick starts from the current value: with increase 2, a stat at 10 is written as 12.
    SkillStatLedger::Write(this, *stat, stat->currentValue + increase);
}
