#pragma once

#include "combat/DamageEffectBase.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/routine/Routine.hpp"

class Damageable;
class EffectsFx;
class SpriteVFXController;
class TeamData;

// Periodic damage: value is damage per second, dealt in ticks in the middle of each interval,
// in the player's name and with the effect's element, until the duration is over or the target
// dies.
class DamageEffectDamageOverTime : public DamageEffectBase {
public:
    // Where the visual object is made and which it follows.
    engine::Ref<engine::Transform> effectVFXHolder;
    const TeamData* playerTeamData = nullptr;
    float effectInterval = 0.5f;
    // Editor-set, or the one on the same object.
    engine::Ref<SpriteVFXController> spriteVFXController;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;

    void OnEffectApplied(engine::Vector3 from, float effectValue, float effectDuration,
                         const engine::ObjectTemplate* effectVFX,
                         const DamageEffectType* damageEffectType, Callback onEffectApplied,
                         Callback onEffectEnd) override;
    void OnEffectComplete(float effectValue, engine::Ref<engine::SceneObject> effectVFX,
                          const DamageEffectType* damageEffectType, Callback onEffectEnd) override;
    void OnDeath() override;

private:
    engine::Routine Ticks(float value, float duration, const DamageEffectType* damageEffectType);
    bool UsesSpriteVFX() const;

    engine::Ref<Damageable> _damageable;
    engine::Ref<EffectsFx> _effectsFx;
};
