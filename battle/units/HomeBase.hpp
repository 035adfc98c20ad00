#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/MaterialProperty.hpp"
#include "engine/tween/TweenHandle.hpp"

class DamageType;
class Damageable;
class FloatingImageTextSpawner;
class PlayerHealth;
class TeamData;

namespace engine {
class SpriteRenderer;
}

// The home base object in the battle scene: every hit on the base's armour or health shows a
// damage number, flashes the sprite white, squashes the base and shakes it.
class HomeBase : public engine::Component {
public:
    // Shader property id of "_StrongTintFade".
    static const int StrongTintFade;

    // The x scale of the squash.
    float damageSquashAmount = 0.85f;
    float damageShakeStrength = 0.05f;

    // The last feedback started; a new hit does not stop a running one.
    engine::TweenSequence currentSequence;
    // The first sprite renderer among the object's children, found when created.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::PropertyBlock propertyBlock;
    // The local scale and position when created.
    engine::Vector3 defaultScale = engine::Vector3::one();
    engine::Vector3 defaultPosition = engine::Vector3::zero();

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnStart() override;

    // The feedback of one hit of `damage`.
    void GetDamage(float damage);
    void Damaged(Damageable* damageable, const DamageType* damageType, const TeamData* fromTeam,
                 float hitAmount);

private:
    void SetTint(float value);

    engine::Ref<FloatingImageTextSpawner> _floating;
    engine::Ref<PlayerHealth> _playerHealth;
    // Made in OnStart; they end with the base.
    engine::ScopedConnections _subscriptions;
};
