/*
 * Counts a boomerang's attacks and writes the bounce-back stat from the count. Card picks switch
 * the counting on and shorten the cycle; the attacker's notices drive it. The stat is written
 * through SkillStatLedger with this component as owner, and OnDestroy names the same owner for
 * restoring. Counter, cycle length and active flag survive a disable, since only the subscriptions
 * are dropped there.
 */
#include "flow/BoomerangCustomSkills.hpp"

#include <algorithm>

#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/weapons/BoomerangAttacker.hpp"
#include "engine/core/Log.hpp"
#include "engine/di/Resolver.hpp"
#include "flow/SkillCard.hpp"
#include "flow/SkillData.hpp"
#include "flow/SkillStatLedger.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/stats/Stat.hpp"

void BoomerangCustomSkills::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _skillSelection = engine::Ref<SkillSelection>(resolver.Resolve<SkillSelection>());
}

void BoomerangCustomSkills::OnEnable() {
    engine::Component::OnEnable();
    if (BoomerangAttacker* attacker = boomerangAttacker.Get())
        _subscriptions += attacker->OnAttacked.Connect(this, &BoomerangCustomSkills::OnAttacked);
    else
        engine::Log::Warning("BoomerangCustomSkills on '" + name() +
                             "' has no boomerang attacker.");
    if (whirlEffectSkillData)
        _subscriptions +=
            whirlEffectSkillData->OnSelected.Connect(this, &BoomerangCustomSkills::OnSkillSelected);
    else
        engine::Log::Warning("BoomerangCustomSkills on '" + name() + "' has no whirl skill.");
    // One card set in both fields is still one pick per selection.
    if (whirlEffectSkillData2 && whirlEffectSkillData2 != whirlEffectSkillData)
        _subscriptions += whirlEffectSkillData2->OnSelected.Connect(
            this, &BoomerangCustomSkills::OnSkillSelected);
    if (!bounceBackStat)
        engine::Log::Warning("BoomerangCustomSkills on '" + name() + "' has no bounce-back stat.");
    // A resumed battle replays its picks before this is enabled; N stays as it is.
    PreviouslySelectedSkills();
    // Reads the list copied just above, so the copy must come first. The flag is only ever set
    // here, never cleared: a pick heard earlier stays in force when the component is enabled
    // again.
    if (IsWhirlSkillSelected()) _whirlEffectFeatureActive = true;
}

void BoomerangCustomSkills::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void BoomerangCustomSkills::OnDestroy() {
    engine::Component::OnDestroy();
    // Restoring here rather than in OnDisable keeps the written value across a mere disable.
    SkillStatLedger::Restore(this);
}

void BoomerangCustomSkills::PreviouslySelectedSkills() {
    if (SkillSelection* selection = _skillSelection.Get())
        _selectedCards = selection->SelectedCards();
}

bool BoomerangCustomSkills::IsWhirlSkillSelected() const {
    const SkillData* skill = whirlEffectSkillData;
    if (!skill) return false;
    return std::any_of(
        _selectedCards.begin(), _selectedCards.end(),
        [skill](const engine::Ref<SkillCard>& card) { return skill->IsCardOf(card.Get()); });
}

void BoomerangCustomSkills::OnSkillSelected(SkillCard* card) {
    if (!card) return;
    // The flag is tested before it is set, so the first pick leaves N alone. Once N is 1 or below,
    // the >= test in OnAttacked holds on every attack.
    if (_whirlEffectFeatureActive) --_requiredAttackCountForWhirl;
    _whirlEffectFeatureActive = true;
    // Progress towards the next whirl starts over with each pick, so the new cycle is counted from
    // zero.
    _boomerangAttackCounter = 0;
}

void BoomerangCustomSkills::OnAttacked() {
    if (!_whirlEffectFeatureActive) return;
    const BoomerangAttacker* attacker = boomerangAttacker.Get();
    if (!attacker) return;
    const ItemAttackerDataHolder* holder = attacker->ItemAttackerDataHolder();
    const BagItemData* item = holder ? holder->BagItemData() : nullptr;
    // Attacks without a matching item return before the count, so they neither advance the cycle
    // nor touch the stat.
    if (!item || !boomrangeBagItemTypeData || item->itemType != boomrangeBagItemTypeData) return;
    ++_boomerangAttackCounter;
    // With N = 3 the count runs 1, 2, 3: two attacks write 0, the third writes 1 and resets the
    // count, so the fourth writes 0 again.
    const bool whirls = _boomerangAttackCounter >= _requiredAttackCountForWhirl;
    if (whirls) _boomerangAttackCounter = 0;
    if (bounceBackStat) SkillStatLedger::Write(this, *bounceBackStat, whirls ? 1.0f : 0.0f);
}
