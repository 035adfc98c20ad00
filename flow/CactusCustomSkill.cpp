/*
 * Adds a fixed amount to a stat each time its card is picked, writing through SkillStatLedger so
 * that OnDestroy can have the change undone. The component listens only while enabled, but what it
 * has written outlasts a disable.
 */
#include "flow/CactusCustomSkill.hpp"

#include "engine/core/Log.hpp"
#include "engine/di/Resolver.hpp"
#include "flow/SkillData.hpp"
#include "flow/SkillSelection.hpp"
#include "flow/SkillStatLedger.hpp"
#include "framework/stats/Stat.hpp"

void CactusCustomSkill::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _skillSelection = engine::Ref<SkillSelection>(resolver.TryResolve<SkillSelection>());
}

void CactusCustomSkill::OnEnable() {
    engine::Component::OnEnable();
    if (!poisonousCloudEffectSkillData) {
        engine::Log::Warning("CactusCustomSkill on '" + name() + "' has no skill.");
        return;
    }
    _subscriptions += poisonousCloudEffectSkillData->OnSelected.Connect(
        this, &CactusCustomSkill::OnSkillSelected);
}

void CactusCustomSkill::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void CactusCustomSkill::OnDestroy() {
    engine::Component::OnDestroy();
    SkillStatLedger::Restore(this);
}

void CactusCustomSkill::OnSkillSelected(SkillCard* card) {
    if (!card) return;
    if (!poisonDamageTimeDurationStat) {
        engine::Log::Warning("CactusCustomSkill on '" + name() + "' has no stat to change.");
        return;
    }
    Stat& stat = *poisonDamageTimeDurationStat;
    // The sum starts from the stat's current value, so picks add up: with the default 0.5, a stat
    // at 2.0 goes to 2.5 and then to 3.0.
    SkillStatLedger::Write(this, stat, stat.currentValue + poisonDamageTimeDurationUnlock);
}
