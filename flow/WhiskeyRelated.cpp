/*
 * Lengthens the heal of the player buff attacker each time the bound skill is picked, listening to
 * the skill's event while enabled.
 */
#include "flow/WhiskeyRelated.hpp"

#include "combat/MultimodePlayerBuffAttacker.hpp"
#include "engine/core/Log.hpp"
#include "flow/SkillData.hpp"

void WhiskeyRelated::OnEnable() {
    engine::Component::OnEnable();
    if (!healDurationSkill) {
        engine::Log::Warning("WhiskeyRelated on '" + name() + "' has no skill.");
        return;
    }
    _subscriptions +=
        healDurationSkill->OnSelected.Connect(this, &WhiskeyRelated::OnHealDurationSkillSelected);
}

void WhiskeyRelated::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void WhiskeyRelated::OnHealDurationSkillSelected(SkillCard* card) {
    // The handler is public, so it checks for itself that the card belongs to this skill.
    if (!healDurationSkill || !healDurationSkill->IsCardOf(card)) return;
    MultimodePlayerBuffAttacker* attacker = playerBuffAttacker.Get();
    if (!attacker) {
        engine::Log::Warning("WhiskeyRelated on '" + name() + "' has no whiskey attacker.");
        return;
    }
    // The increase is added to the current duration, so picks add up: from 2 seconds, two picks
    // give 3.
    attacker->SetHealDuration(attacker->HealDuration() + kHealDurationIncrease);
}
