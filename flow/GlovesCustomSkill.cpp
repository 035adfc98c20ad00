/*
 * Raises a flag when the configured card is picked and, while it is raised, adds armour to the
 * player's base at each wave start. OnEnable connects both notices and OnDisable drops them, but
 * the flag outlives a disable.
 */
#include "flow/GlovesCustomSkill.hpp"

#include "battle/lanes/WaveSpawner.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/PlayerHealth.hpp"
#include "engine/core/Log.hpp"
#include "engine/di/Resolver.hpp"
#include "flow/SkillData.hpp"
#include "flow/SkillSelection.hpp"

void GlovesCustomSkill::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _waveSpawner = engine::Ref<WaveSpawner>(resolver.Resolve<WaveSpawner>());
    _playerHealth = engine::Ref<PlayerHealth>(resolver.Resolve<PlayerHealth>());
    _skillSelection = engine::Ref<SkillSelection>(resolver.TryResolve<SkillSelection>());
    _itemsCombatManager =
        engine::Ref<ItemsCombatManager>(resolver.TryResolve<ItemsCombatManager>());
}

void GlovesCustomSkill::OnEnable() {
    engine::Component::OnEnable();
    if (waveStartArmorSkillData)
        _subscriptions +=
            waveStartArmorSkillData->OnSelected.Connect(this, &GlovesCustomSkill::OnSkillSelected);
    else
        engine::Log::Warning("GlovesCustomSkill on '" + name() + "' has no skill.");
    if (WaveSpawner* spawner = _waveSpawner.Get())
        _subscriptions +=
            spawner->OnWaveStarted.Connect(this, &GlovesCustomSkill::GrantWaveStartArmor);
}

void GlovesCustomSkill::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void GlovesCustomSkill::OnSkillSelected(SkillCard* card) {
    // Setting a flag instead of counting keeps repeated picks from stacking; a pick made during a
    // wave first counts at the next start.
    if (waveStartArmorSkillData && waveStartArmorSkillData->IsCardOf(card))
        waveStartArmorSkill = true;
}

// With a maximum of 200 and a fill of 0.2 each wave adds 40: armour of 30 becomes 70, and 180
// would reach 220 but ends at 200.
void GlovesCustomSkill::GrantWaveStartArmor() {
    if (!waveStartArmorSkill) return;
    PlayerHealth* base = _playerHealth.Get();
    if (!base) return;
    // Clamped into [0, maximum] and announced by the base itself.
    base->SetCurrentArmorHealth(base->CurrentArmorHealth() +
                                base->TotalArmorHealth() * waveStartArmorFill);
}
