#pragma once

#include <vector>

#include "combat/Damageable.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tween/TweenHandle.hpp"

class ElementData;
class FloatingImageTextSpawner;
class HapticManager;
class IHitStrength;
class ISelectableSkill;
class ResourceCollectionManager;
class ResourceData;
class SkillCard;

namespace engine {
class SignalBus;
}

// The home base's health: a Damageable with an armour pool that every hit spends first. The
// armour's maximum is the base's maximum health. Each hit shows floating numbers coloured by how
// strong it was in this level; health hits also play the under-attack particle and fire
// CombatSignals::PlayerDamaged. OnDied is raised on every health end.
class PlayerHealth : public Damageable {
public:
    // Editor-set.
    engine::Ref<engine::ParticleSystem> underAttackParticle;
    // Given by the editor, or by the container when left empty.
    engine::Ref<ResourceCollectionManager> resourceCollectionManager;
    // The elements the player's side attacks with.
    std::vector<const ElementData*> attackElements;
    // How far the floating numbers are moved back from the impact point.
    float floatingTextHeight = 2.0f;
    const engine::Sprite* floatingArmorIcon = nullptr;
    const engine::Sprite* floatingHealthIcon = nullptr;
    // The base's hit collider, active only while a wave runs.
    engine::Ref<engine::SceneObject> colliderObject;
    bool fillArmorFromStart = false;
    // Skill assets (SkillData).
    ISelectableSkill* healSkillData = nullptr;
    ISelectableSkill* maxHealthIncreaseSkillData = nullptr;
    // The pickups shown when a card heals the base.
    const ResourceData* resourceToCollect = nullptr;

    // Health or armour changed; also once 0.5 s after the scene starts.
    engine::Event<> OnArmorOrHealthUpdated;
    // The armour absorbed this much of a hit.
    engine::Event<float> OnArmorDamaged;
    // The base's health ended.
    engine::Event<> OnDied;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    float TotalBaseHealth() const { return StartingHealth(); }
    void SetTotalBaseHealth(float value) { SetStartingHealth(value); }
    float TotalArmorHealth() const { return StartingHealth(); }
    float CurrentBaseHealth() const { return CurrentHealth(); }
    void SetCurrentBaseHealth(float value);
    float CurrentArmorHealth() const { return _currentArmorHealth; }
    // Clamped into [0, maximum health], then OnArmorOrHealthUpdated.
    void SetCurrentArmorHealth(float value);
    // 0 for a maximum of 0, as for the other ratios.
    float CurrentNormalizedHealth() const { return NormalizedHealth(); }
    float CurrentNormalizedArmor() const;
    const engine::Sprite* ArmorIcon() const { return floatingArmorIcon; }

    // Armour first, then health (without any elemental multiplier). The arena enemies call it
    // directly, without the gate of DoDamage.
    void ApplyCustomDamage(engine::Vector3 impactPos, float hitAmount, const DamageType* damageType,
                           const ::TeamData* fromTeam, const DamageElement* damageElement);
    // Whether some element of attackElements is in the list.
    bool HasAttackElement(const std::vector<const ElementData*>& elementDatas) const;
    void InvokeArmorOrHealthUpdate() { OnArmorOrHealthUpdated.Raise(); }

    void Damaged(Damageable* damageable, const DamageType* damageType, const ::TeamData* fromTeam,
                 float hitAmount);
    void Healed(Damageable* damageable, float healAmount);
    void HealthEnd(Damageable* damageable, const ::TeamData* fromTeam, float hitAmount);
    void WaveSpawned();
    void WaveCompleted();
    void LevelFailed() {}
    void HealSkillSelected(SkillCard* card);
    void MaxHealthIncreaseSkillSelected(SkillCard* card);

protected:
    void DealDamage(float hitAmount, const DamageType* damageType, const ::TeamData* fromTeam,
                    const DamageElement* damageElement, engine::Vector3 impactPoint) override;

private:
    void ShowPopup(engine::Vector3 impactPos, float amount, const engine::Sprite* icon);
    void CollectPickups(float amount);
    void SetColliderActive(bool active);

    engine::SignalBus* _signal = nullptr;
    engine::Ref<FloatingImageTextSpawner> _floating;
    engine::Ref<IHitStrength> _levelManager;
    float _currentArmorHealth = 0.0f;
    engine::TweenHandle _underAttackParticleTween;
    HapticManager* _hapticManager = nullptr;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
