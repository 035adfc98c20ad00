/*
 * Turns picks of a skill into a proportional stat change, written through SkillStatLedger under
 * this component. Disabling only ends the listening, while destruction asks the ledger to restore.
 */
#include "flow/SkillSelectStatChange.hpp"

#include "engine/core/Log.hpp"
#include "flow/SkillData.hpp"
#include "flow/SkillStatLedger.hpp"
#include "framework/stats/Stat.hpp"

void SkillSelectStatChange::OnEnable() {
    engine::Component::OnEnable();
    if (!skillData) return;
    _subscriptions += skillData->OnSelected.Connect(this, &SkillSelectStatChange::OnSkillSelected);
}

void SkillSelectStatChange::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void SkillSelectStatChange::OnDestroy() {
    engine::Component::OnDestroy();
    SkillStatLedger::Restore(this);
}

void SkillSelectStatChange::OnSkillSelected(SkillCard*) {
    if (!stat) {
        engine::Log::Warning("SkillSelectStatChange on '" + name() + "' has no stat to change.");
        return;
    }
    // Picks compound: with change 0.1, a stat at 100 is written as 110, and from 110 as 121.
    SkillStatLedger::Write(this, *stat, stat->currentValue + stat->currentValue * change);
}
