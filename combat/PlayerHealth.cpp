/*
 * Runs the base's damage, healing and armour. Gated hits arrive through DealDamage and direct ones
 * through ApplyCustomDamage; both spend armour before handing the rest to Damageable. The base
 * class's events come back to the handlers here, which drive the particle, the signal and the view
 * updates. Wave signals switch the hit collider, and skill cards heal the base or raise its
 * maximum. The armour has no maximum of its own, so its limits follow StartingHealth().
 */
#include "combat/PlayerHealth.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "combat/IHitStrength.hpp"
#include "combat/ISelectableSkill.hpp"
#include "engine/core/Random.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/MathUtil.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/audio/HapticManager.hpp"
#include "framework/pooling/FloatingImageTextSpawner.hpp"
#include "framework/resources/ResourceCollectionManager.hpp"
#include "framework/signals/CombatSignals.hpp"

namespace {

// "-" and the whole part of the amount; printed as a float so that no size overflows an int.
std::string MinusWhole(float amount) {
    char text[64];
    // The floor comes first because %.0f alone would round to nearest: 12.9 shows as "-12", and a
    // hit below 1 as "-0". The largest float has 39 digits, so 64 characters are enough.
    std::snprintf(text, sizeof text, "-%.0f", static_cast<double>(std::floor(amount)));
    return text;
}

}  // namespace

void PlayerHealth::Inject(engine::Resolver& resolver) {
    Damageable::Inject(resolver);
    _signal = &resolver.signalBus();
    _floating = engine::Ref<FloatingImageTextSpawner>(resolver.Resolve<FloatingImageTextSpawner>());
    _levelManager = engine::Ref<IHitStrength>(resolver.Resolve<IHitStrength>());
    // An editor-set manager wins over the container's. TryResolve lets it stay empty, in which
    // case CollectPickups shows nothing.
    if (!resourceCollectionManager)
        resourceCollectionManager = engine::Ref<ResourceCollectionManager>(
            resolver.TryResolve<ResourceCollectionManager>());
    _hapticManager = resolver.Resolve<HapticManager>();
}

void PlayerHealth::OnEnable() {
    Damageable::OnEnable();
    using S = CombatSignals;
    _subscriptions += OnDamaged.Connect(this, &PlayerHealth::Damaged);
    _subscriptions += OnHealed.Connect(this, &PlayerHealth::Healed);
    _subscriptions += OnHealthEnd.Connect(this, &PlayerHealth::HealthEnd);
    _subscriptions += _signal->Connect<S::WaveSpawned>(this, &PlayerHealth::WaveSpawned);
    _subscriptions += _signal->Connect<S::WaveCompleted>(this, &PlayerHealth::WaveCompleted);
    _subscriptions += _signal->Connect<S::LevelFailed>(this, &PlayerHealth::LevelFailed);
    if (healSkillData)
        _subscriptions +=
            healSkillData->SelectedEvent().Connect(this, &PlayerHealth::HealSkillSelected);
    if (maxHealthIncreaseSkillData)
        _subscriptions += maxHealthIncreaseSkillData->SelectedEvent().Connect(
            this, &PlayerHealth::MaxHealthIncreaseSkillSelected);
}

void PlayerHealth::OnDisable() {
    // The subscriptions go before the base class disables, so nothing it raises while doing so
    // reaches these handlers.
    _subscriptions.Clear();
    Damageable::OnDisable();
}

void PlayerHealth::OnStart() {
    Damageable::OnStart();
    // The base can't be struck through its collider until the first WaveSpawned turns it on.
    SetColliderActive(false);
    if (fillArmorFromStart) {
        _currentArmorHealth = std::max(StartingHealth(), 0.0f);
        OnArmorOrHealthUpdated.Raise();
    }
    // Once the rest of the start logic has set its values, the views show them.
    engine::Tween::InvokeLater(*this, 0.5f, &PlayerHealth::InvokeArmorOrHealthUpdate);
}

void PlayerHealth::SetCurrentBaseHealth(float value) {
    if (!IsFiniteOrWarn(value, "health")) return;
    SetCurrentHealth(value);
    OnArmorOrHealthUpdated.Raise();
}

void PlayerHealth::SetCurrentArmorHealth(float value) {
    if (!IsFiniteOrWarn(value, "armour")) return;
    // With a maximum of 100, a value of 130 is stored as 100 and -5 as 0.
    _currentArmorHealth = engine::Clamp(value, 0.0f, StartingHealth());
    OnArmorOrHealthUpdated.Raise();
}

float PlayerHealth::CurrentNormalizedArmor() const {
    const float maximum = StartingHealth();
    if (maximum == 0.0f) return 0.0f;
    return _currentArmorHealth / maximum;
}

void PlayerHealth::DealDamage(float hitAmount, const DamageType* damageType,
                              const ::TeamData* fromTeam, const DamageElement* damageElement,
                              engine::Vector3 impactPoint) {
    // The impact point moves from last argument to first. Overriding this method gives hits that
    // pass the base class's gate the same armour rule as direct calls.
    ApplyCustomDamage(impactPoint, hitAmount, damageType, fromTeam, damageElement);
}

void PlayerHealth::ApplyCustomDamage(engine::Vector3 impactPos, float hitAmount,
                                     const DamageType* damageType, const ::TeamData* fromTeam,
                                     const DamageElement* /*damageElement*/) {
    // A NaN or infinite hit stops here, before it can spoil the armour or the health.
    if (!IsFiniteOrWarn(hitAmount, "hit")) return;
    if (_hapticManager) _hapticManager->HapticImpact(HapticImpactType::Soft);

    float remaining = hitAmount;
    if (_currentArmorHealth > 0.0f) {
        // Armour 30 and a hit of 50: 30 is absorbed, the armour falls to 0 and 20 goes on to
        // health. With a hit of 20, the armour keeps 10 and nothing remains.
        const float absorbed = std::min(_currentArmorHealth, hitAmount);
        _currentArmorHealth = engine::Clamp(_currentArmorHealth - absorbed, 0.0f, StartingHealth());
        OnArmorOrHealthUpdated.Raise();
        ShowPopup(impactPos, absorbed, floatingArmorIcon);
        remaining = hitAmount - absorbed;
        OnArmorDamaged.Raise(absorbed);
    }
    // The qualified call below is essential: a plain DealDamage would dispatch to this class's
    // override and come straight back here without end.
    if (remaining > 0.0f && _currentArmorHealth <= 0.0f) {
        // The base's own intake: no element ever scales a hit on the base.
        Damageable::DealDamage(remaining, damageType, fromTeam, nullptr, impactPos);
        ShowPopup(impactPos, remaining, floatingHealthIcon);
    }
}

void PlayerHealth::ShowPopup(engine::Vector3 impactPos, float amount, const engine::Sprite* icon) {
    FloatingImageTextSpawner* floating = _floating.Get();
    if (!floating) return;
    // Without a level manager the number is still shown, in white and at strength 0.
    float strength = 0.0f;
    engine::Color color = engine::Color::white();
    if (const IHitStrength* levelManager = _levelManager.Get()) {
        strength = levelManager->GetDamageStrength(amount);
        color = levelManager->DmgColorGradient().Evaluate(strength);
    }
    const engine::Vector3 at = impactPos + engine::Vector3::back() * floatingTextHeight;
    floating->Spawn(at, MinusWhole(amount), icon, color, strength);
}

bool PlayerHealth::HasAttackElement(const std::vector<const ElementData*>& elementDatas) const {
    // Elements match by pointer, so both lists must hold the same asset. If either list is empty
    // the answer is false.
    return std::any_of(attackElements.begin(), attackElements.end(), [&](const ElementData* e) {
        return std::find(elementDatas.begin(), elementDatas.end(), e) != elementDatas.end();
    });
}

void PlayerHealth::Damaged(Damageable*, const DamageType*, const ::TeamData*, float) {
    if (engine::ParticleSystem* particle = underAttackParticle.Get()) {
        particle->Play();
        // The particle runs until 1 s of real time after the last health hit.
        _underAttackParticleTween.Kill();
        // Killing the earlier timer lets a new hit extend the effect: hits at 0 s and 0.6 s stop
        // the particle at 1.6 s, not at 1.0 s.
        _underAttackParticleTween = engine::Tween::InvokeLater(
            *particle, 1.0f, [](engine::ParticleSystem& p) { p.Stop(); }, true);
    }
    _signal->Fire<CombatSignals::PlayerDamaged>();
    OnArmorOrHealthUpdated.Raise();
}

void PlayerHealth::Healed(Damageable*, float) {
    OnArmorOrHealthUpdated.Raise();
}

void PlayerHealth::HealthEnd(Damageable*, const ::TeamData*, float) {
    OnDied.Raise();
}

void PlayerHealth::WaveSpawned() {
    SetColliderActive(true);
}

void PlayerHealth::WaveCompleted() {
    SetColliderActive(false);
}

void PlayerHealth::SetColliderActive(bool active) {
    if (engine::SceneObject* collider = colliderObject.Get()) collider->SetActive(active);
}

void PlayerHealth::HealSkillSelected(SkillCard* card) {
    // The event may bring a card of another skill, so only this skill's own card passes.
    if (!card || !healSkillData || !healSkillData->IsCardOf(card)) return;
    const float maximum = StartingHealth();
    const float current = CurrentHealth();
    // At full health the card neither heals nor shows pickups.
    if (!(current < maximum)) return;
    // Heals 40% of the maximum, capped at what is missing: with a maximum of 100, a base at 50
    // gains 40 and one at 80 gains 20.
    const float heal = std::min(0.4f * maximum, maximum - current);
    DoHeal(heal);
    CollectPickups(heal);
}

void PlayerHealth::MaxHealthIncreaseSkillSelected(SkillCard* card) {
    if (!card || !maxHealthIncreaseSkillData || !maxHealthIncreaseSkillData->IsCardOf(card)) return;
    const float maximum = StartingHealth();
    // A gain of 20%, rounded up to a whole number: 100 gives 20, and 101 gives 20.2, so 21.
    const float gain = static_cast<float>(std::ceil(static_cast<double>(maximum) * 20.0 / 100.0));
    if (!IsFiniteOrWarn(maximum + gain, "maximum health")) return;
    // The maximum is raised before the heal, so the heal already works against the new one.
    SetTotalBaseHealth(maximum + gain);
    DoHeal(gain);
    CollectPickups(gain);
}

void PlayerHealth::CollectPickups(float amount) {
    ResourceCollectionManager* collection = resourceCollectionManager.Get();
    if (!collection) return;
    // The count is random between half the amount and all of it, rounded down: a heal of 40 draws
    // from 20 to 40, and a draw of 33.7 gives 33.
    const double drawn = std::floor(engine::Random::Range(0.5f * amount, amount));
    // Converting a double beyond int's range is undefined behaviour, so the bounds are tested
    // before the cast.
    const int count = drawn <= 0.0                            ? 0
                      : drawn >= static_cast<double>(INT_MAX) ? INT_MAX
                                                              : static_cast<int>(drawn);
    collection->SpawnAndCollectResources(count, transform().position() + engine::Vector3::up(),
                                         resourceToCollect);
}
