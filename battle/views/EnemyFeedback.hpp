#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/tween/TweenHandle.hpp"

class Damageable;
class DamageType;
class FloatingImageTextSpawner;
class ILevelRunState;
class TeamData;

namespace engine {
class Material;
class MeshRenderer;
class SkinnedMeshRenderer;
}  // namespace engine

// The hit feedback of an arena enemy, on a child of the enemy: damage numbers, material flashes
// and the death look. It is given the enemy's Damageable from its parents.
class EnemyFeedback : public engine::Component {
public:
    engine::Ref<engine::SkinnedMeshRenderer> bodyMesh;
    engine::Material* hurtMaterial = nullptr;
    engine::Material* deadMaterial = nullptr;
    // Optional.
    engine::Ref<engine::MeshRenderer> hatMesh;
    // Of the damage number above the enemy.
    float height = 0.0f;

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnDamaged(Damageable* damageable, const DamageType* damageType, const TeamData* team,
                   float dmg);
    void OnDeath(Damageable* damageable, const TeamData* team, float dmg);

private:
    engine::Ref<Damageable> _damageable;
    engine::Ref<FloatingImageTextSpawner> _floating;
    engine::Ref<ILevelRunState> _levelManager;
    engine::Material* _normalMaterial = nullptr;
    engine::TweenHandle _materialResetTween;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
