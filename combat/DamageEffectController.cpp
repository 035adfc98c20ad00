/*
 * Connects a Damageable with the effect components beside it and tracks which effect types are
 * running. OnCreate makes the controller known to the Damageable, and OnStart collects the
 * components; before that the list is empty and DoDamageEffect has no effect. DoDamageEffect
 * passes a request to the matching component along with two callbacks, which add to and remove
 * from the applied stack. That stack decides when the tint events are raised.
 */
#include "combat/DamageEffectController.hpp"

#include <algorithm>

#include "combat/DamageEffectBase.hpp"
#include "combat/DamageEffectType.hpp"
#include "combat/Damageable.hpp"
#include "engine/di/Resolver.hpp"

void DamageEffectController::Inject(engine::Resolver& resolver) {
    _damageable = resolver.Resolve<Damageable>();
}

void DamageEffectController::OnCreate() {
    if (Damageable* damageable = _damageable.Get()) damageable->damageEffectController = this;
}

void DamageEffectController::OnEnable() {
    if (Damageable* damageable = _damageable.Get())
        _subscriptions += damageable->OnHealthEnd.Connect(this, &DamageEffectController::OnDeath);
}

// Dropping the connection here keeps a later OnEnable from subscribing to the death event twice.
void DamageEffectController::OnDisable() {
    _subscriptions.Clear();
}

void DamageEffectController::OnStart() {
    std::vector<DamageEffectBase*> effects;
    GetComponents(effects);
    _damageEffects.clear();
    for (DamageEffectBase* effect : effects) {
        _damageEffects.emplace_back(effect);
        // Gives the component access to the resistances, which its ApplyEffect reads through this
        // reference.
        effect->damageEffectController = this;
    }
}

void DamageEffectController::DoDamageEffect(engine::Vector3 from, const DamageEffectType* effect,
                                            float effectValue, float effectDuration, int maxStack,
                                            const TeamData* fromTeam) {
    Damageable* target = _damageable.Get();
    if (!target || !effect) return;
    // Teams are compared by pointer, so a null fromTeam is also refused when the target has no
    // team.
    if (fromTeam == target->TeamData() || target->CurrentHealth() <= 0.0f) return;
    for (const engine::Ref<DamageEffectBase>& ref : _damageEffects) {
        DamageEffectBase* component = ref.Get();
        // Compares the kind, not the type: several effect types can share one kind and so one
        // component.
        if (!component || component->effect != effect->effect) continue;
        // The end callback runs when the effect's time is over, so the controller is held by a
        // checked reference. `effect` is captured as a plain pointer and must outlive the
        // application.
        engine::Ref<DamageEffectController> self(this);
        component->ApplyEffect(
            from, effect, effectValue, effectDuration, maxStack, effect->effectVFX,
            [self, effect]() {
                if (DamageEffectController* controller = self.Get())
                    controller->EffectApplied(effect);
            },
            [self, effect]() {
                if (DamageEffectController* controller = self.Get())
                    controller->EffectEnded(effect);
            });
        // The first component of the kind has the final say; if it refuses, no other one is tried.
        return;
    }
}

// While a tinted effect runs, a second tinted one raises the start event only if its
// forceEffectTint is set.
void DamageEffectController::EffectApplied(const DamageEffectType* effect) {
    // The tint test sees the stack without the new entry.
    if (effect->HasOverlayTint() && (!HasAppliedOverlayTint() || effect->forceEffectTint))
        OnDamageEffectStart.Raise(effect->effectOverlayTint, effect->effectOverlayTextureWeight);
    _appliedEffectStack.push_back(effect);
}

void DamageEffectController::EffectEnded(const DamageEffectType* effect) {
    // The stack holds one entry per application, so only one is removed. With A, A, B running, the
    // first A to end leaves A, B and raises nothing, as A is still running.
    auto it = std::find(_appliedEffectStack.begin(), _appliedEffectStack.end(), effect);
    if (it != _appliedEffectStack.end()) _appliedEffectStack.erase(it);
    const bool stillRunning = std::find(_appliedEffectStack.begin(), _appliedEffectStack.end(),
                                        effect) != _appliedEffectStack.end();
    if (stillRunning || HasAppliedOverlayTint()) return;
    // Also reached when an untinted effect ends with no tint left, so listeners can get this
    // without an earlier start event.
    OnDamageEffectEnd.Raise();
}

float DamageEffectController::GetElementalMultiplier(const DamageElement* elementType) const {
    for (const ElementalDamageMultiplier& entry : ElementalDamageStat)
        if (entry.damageElement == elementType) return MultiplierOf(entry.damageMultiplierStat);
    return 1.0f;
}

float DamageEffectController::GetEffectMultiplier(const DamageEffectType* effect) const {
    // The leading :: is needed: the member of the same name hides the free function.
    return ::GetEffectMultiplier(DamageEffectStat, effect);
}

// Tells whether entries exist, not whether they change anything; one with a multiplier of 1 counts
// too.
bool DamageEffectController::HasImmunityStats() const {
    return !ElementalDamageStat.empty() || !DamageEffectStat.empty();
}

bool DamageEffectController::HasAppliedOverlayTint() const {
    return std::any_of(_appliedEffectStack.begin(), _appliedEffectStack.end(),
                       [](const DamageEffectType* type) {
                           // A type with forceEffectTint counts as tinted here even if it has no
                           // overlay tint of its own.
                           return type->HasOverlayTint() || type->forceEffectTint;
                       });
}

void DamageEffectController::DoTrailDamageEffect(const DamageEffectType* effect, float effectValue,
                                                 const TeamData* fromTeam) {
    // Trails were never finished: past the gate there is nothing to do.
    (void)effect;
    (void)effectValue;
    (void)fromTeam;
}

void DamageEffectController::UndoTrailDamageEffect(const DamageEffectType* effect) {
    (void)effect;
}

void DamageEffectController::OnDeath(Damageable* damageable, const TeamData* fromTeam,
                                     float hitAmount) {
    (void)damageable;
    (void)fromTeam;
    (void)hitAmount;
    // _appliedEffectStack is not cleared here; each pending completion removes its own entry
    // through EffectEnded. Nothing in this class enables the components again.
    for (const engine::Ref<DamageEffectBase>& ref : _damageEffects) {
        if (DamageEffectBase* component = ref.Get()) {
            component->OnDeath();
            component->SetEnabled(false);
        }
    }
}
