/*
 * Applies one proportional change to a list of stats on each pick, with every write keyed to this
 * component in SkillStatLedger until destruction calls Restore.
 */
#include "flow/SkillSelectStatChangeForAllItems.hpp"

#include "flow/SkillData.hpp"
#include "flow/SkillStatLedger.hpp"
#include "framework/stats/Stat.hpp"

void SkillSelectStatChangeForAllItems::OnEnable() {
    engine::Component::OnEnable();
    if (!skillData) return;
    _subscriptions +=
        skillData->OnSelected.Connect(this, &SkillSelectStatChangeForAllItems::OnSkillSelected);
}

void SkillSelectStatChangeForAllItems::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void SkillSelectStatChangeForAllItems::OnDestroy() {
    engine::Component::OnDestroy();
    SkillStatLedger::Restore(this);
}

void SkillSelectStatChangeForAllItems::OnSkillSelected(SkillCard*) {
    // Null entries are skipped; a stat listed twice is written twice, the second time from its
    // then current value.
    for (Stat* stat : manuallySelectedStat)
        if (stat)
            SkillStatLedger::Write(this, *stat, stat->currentValue + stat->currentValue * change);
}
