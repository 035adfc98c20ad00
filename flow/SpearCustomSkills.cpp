/*
 * Counts the spear's attacks and flags the attacker's next attack as critical whenever the count
 * reaches the threshold. Attacks arrive through the attacker's event and picks through the skill's
 * event, both connected while the component is enabled. Nothing is counted until the skill has
 * been picked, which OnEnable also looks up among the picks already made.
 */
#include "flow/SpearCustomSkills.hpp"

#include <algorithm>

#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/MultimodeProjectileAttacker.hpp"
#include "engine/core/Log.hpp"
#include "engine/di/Resolver.hpp"
#include "flow/SkillCard.hpp"
#include "flow/SkillData.hpp"
#include "framework/records/BagItemData.hpp"

void SpearCustomSkills::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _skillSelection = engine::Ref<SkillSelection>(resolver.Resolve<SkillSelection>());
}

void SpearCustomSkills::OnEnable() {
    engine::Component::OnEnable();
    if (MultimodeProjectileAttacker* attacker = multiModeProjectileAttacker.Get())
        _subscriptions += attacker->OnAttacked.Connect(this, &SpearCustomSkills::OnAttacked);
    else
        engine::Log::Warning("SpearCustomSkills on '" + name() + "' has no spear attacker.");
    if (critGuaranteedAfter2HitSkillData)
        _subscriptions += critGuaranteedAfter2HitSkillData->OnSelected.Connect(
            this, &SpearCustomSkills::OnSkillSelected);
    else
        engine::Log::Warning("SpearCustomSkills on '" + name() + "' has no skill.");
    // A resumed battle replays its picks before this is enabled; N stays as it is.
    PreviouslySelectedSkills();
    // The flag is only ever raised here, so enabling again keeps a feature that an earlier pick
    // turned on.
    if (IsCritSkillSelected()) _critFeatureActive = true;
}

void SpearCustomSkills::OnDisable() {
    engine::Component::OnDisable();
    // Without this, disabling and enabling again would connect the handlers twice and count each
    // attack double.
    _subscriptions.Clear();
}

void SpearCustomSkills::PreviouslySelectedSkills() {
    if (SkillSelection* selection = _skillSelection.Get())
        _selectedCards = selection->SelectedCards();
}

bool SpearCustomSkills::IsCritSkillSelected() const {
    const SkillData* skill = critGuaranteedAfter2HitSkillData;
    if (!skill) return false;
    // The test is made on the copied list, so a pick made after the last copy is not seen here.
    return std::any_of(
        _selectedCards.begin(), _selectedCards.end(),
        [skill](const engine::Ref<SkillCard>& card) { return skill->IsCardOf(card.Get()); });
}

void SpearCustomSkills::OnSkillSelected(SkillCard* card) {
    if (!card) return;
    // Tested before the flag is set below, so the first pick leaves the threshold at 3, the second
    // makes it 2 and the third 1.
    if (_critFeatureActive) --_requiredAttackCountForCrit;
    _critFeatureActive = true;
    if (MultimodeProjectileAttacker* attacker = multiModeProjectileAttacker.Get())
        attacker->isNextAttackCrit = false;
    // The count restarts with each pick, and a critical already flagged is withdrawn above, so
    // progress made under the old threshold does not carry over.
    _spearAttackCounter = 0;
}

void SpearCustomSkills::OnAttacked() {
    if (!_critFeatureActive) return;
    MultimodeProjectileAttacker* attacker = multiModeProjectileAttacker.Get();
    if (!attacker) return;
    const ItemAttackerDataHolder* holder = attacker->ItemAttackerDataHolder();
    const BagItemData* item = holder ? holder->BagItemData() : nullptr;
    // Attacks with no item behind them, or made for another item type, leave the count untouched.
    if (!item || !spearBagItemTypeData || item->itemType != spearBagItemTypeData) return;
    ++_spearAttackCounter;
    // With a threshold of 3, the third counted attack sets the flag and the count returns to 0. At
    // 1 or below, each counted attack sets it.
    if (_spearAttackCounter >= _requiredAttackCountForCrit) {
        attacker->isNextAttackCrit = true;
        _spearAttackCounter = 0;
    }
}
