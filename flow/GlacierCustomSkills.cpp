/*
 * Decides on each attack of the watched attacker whether the freeze effect's stats hold a freeze
 * or zeros. A flag gates this, raised by the card's OnSelected notice or, in OnEnable, by finding
 * the card among picks already made; no code here lowers it again. Stat writes go through
 * SkillStatLedger with this component as their owner, and OnDestroy hands them back.
 */
#include "flow/GlacierCustomSkills.hpp"

#include <algorithm>

#include "combat/DamageEffectType.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/MultimodeProjectileAttacker.hpp"
#include "engine/core/Log.hpp"
#include "engine/di/Resolver.hpp"
#include "flow/SkillCard.hpp"
#include "flow/SkillData.hpp"
#include "flow/SkillStatLedger.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/stats/Stat.hpp"

namespace {

constexpr float kFreezeDuration = 3.0f;
constexpr float kFreezeValue = 8.0f;

}  // namespace

GlacierCustomSkills::GlacierCustomSkills() : _random(engine::Random::Shared().NextUInt()) {}

void GlacierCustomSkills::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _skillSelection = engine::Ref<SkillSelection>(resolver.Resolve<SkillSelection>());
}

void GlacierCustomSkills::OnEnable() {
    engine::Component::OnEnable();
    if (MultimodeProjectileAttacker* attacker = multimodeProjectileAttacker.Get())
        _subscriptions += attacker->OnAttacked.Connect(this, &GlacierCustomSkills::OnAttacked);
    else
        engine::Log::Warning("GlacierCustomSkills on '" + name() + "' has no glacier attacker.");
    if (freezeEffectSkillData)
        _subscriptions +=
            freezeEffectSkillData->OnSelected.Connect(this, &GlacierCustomSkills::OnSkillSelected);
    else
        engine::Log::Warning("GlacierCustomSkills on '" + name() + "' has no skill.");
    if (!freezeEffectDamageType)
        engine::Log::Warning("GlacierCustomSkills on '" + name() + "' has no freeze effect.");
    // The notice covers picks from now on, so cards taken earlier are looked up in the pool. The
    // copy comes first because the test below reads it.
    PreviouslySelectedSkills();
    if (IsFreezeSkillSelected()) _freezeEffectFeatureActive = true;
}

void GlacierCustomSkills::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void GlacierCustomSkills::OnDestroy() {
    engine::Component::OnDestroy();
    // Done on destruction and not in OnDisable, so switching the component off and on keeps the
    // written values.
    SkillStatLedger::Restore(this);
}

void GlacierCustomSkills::PreviouslySelectedSkills() {
    if (SkillSelection* selection = _skillSelection.Get())
        _selectedCards = selection->SelectedCards();
}

bool GlacierCustomSkills::IsFreezeSkillSelected() const {
    const SkillData* skill = freezeEffectSkillData;
    if (!skill) return false;
    return std::any_of(
        _selectedCards.begin(), _selectedCards.end(),
        [skill](const engine::Ref<SkillCard>& card) { return skill->IsCardOf(card.Get()); });
}

void GlacierCustomSkills::OnSkillSelected(SkillCard* card) {
    if (freezeEffectSkillData && freezeEffectSkillData->IsCardOf(card))
        _freezeEffectFeatureActive = true;
}

void GlacierCustomSkills::OnAttacked() {
    if (!_freezeEffectFeatureActive) return;
    MultimodeProjectileAttacker* attacker = multimodeProjectileAttacker.Get();
    if (!attacker) return;
    const ItemAttackerDataHolder* holder = attacker->ItemAttackerDataHolder();
    const BagItemData* item = holder ? holder->BagItemData() : nullptr;
    // Compared by pointer: an attack with another item type leaves the stats untouched and uses up
    // no roll.
    if (!item || !glacierBagItemTypeData || item->itemType != glacierBagItemTypeData) return;
    // The upper bound is exclusive, so the draw is 1, 2, 3 or 4. It precedes the effect check, so
    // the stream advances equally with or without an effect.
    const bool freezes = _random.Range(1, 5) == 1;
    if (!freezeEffectDamageType) return;
    // A miss writes 0 instead of skipping the write, or the 3 s of an earlier hit would carry over
    // into this attack.
    if (Stat* duration = freezeEffectDamageType->effectDurationStat)
        SkillStatLedger::Write(this, *duration, freezes ? kFreezeDuration : 0.0f);
    if (Stat* value = freezeEffectDamageType->effectValueStat)
        SkillStatLedger::Write(this, *value, freezes ? kFreezeValue : 0.0f);
}
