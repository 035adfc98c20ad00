/*
 * Turns an enemy's damage and death events into visuals. Each hit swaps the body to the hurt
 * material, queues the way back to the normal one and shows a damage number; death sets the dead
 * material, throws off the hat and later sinks the enemy. Both handlers share _materialResetTween,
 * so that a queued restore can be cancelled by whichever event comes next.
 */
#include "battle/views/EnemyFeedback.hpp"

#include "battle/ILevelRunState.hpp"
#include "battle/views/DamageNumber.hpp"
#include "combat/Damageable.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/tween/Tween.hpp"

namespace {
constexpr float kHurtFlash = 0.1f;
}  // namespace

void EnemyFeedback::Inject(engine::Resolver& resolver) {
    _damageable = engine::Ref<Damageable>(resolver.Resolve<Damageable>());
    _floating = engine::Ref<FloatingImageTextSpawner>(resolver.Resolve<FloatingImageTextSpawner>());
    _levelManager = engine::Ref<ILevelRunState>(resolver.Resolve<ILevelRunState>());
}

void EnemyFeedback::OnCreate() {
    engine::Component::OnCreate();
    // Read once, before any flash: taken during one, it would record the hurt material as the
    // normal look.
    if (const engine::SkinnedMeshRenderer* body = bodyMesh.Get())
        _normalMaterial = body->sharedMaterial;
}

void EnemyFeedback::OnEnable() {
    engine::Component::OnEnable();
    if (Damageable* damageable = _damageable.Get()) {
        _subscriptions += damageable->OnDamaged.Connect(this, &EnemyFeedback::OnDamaged);
        _subscriptions += damageable->OnHealthEnd.Connect(this, &EnemyFeedback::OnDeath);
    }
}

void EnemyFeedback::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void EnemyFeedback::OnDamaged(Damageable*, const DamageType* damageType, const TeamData*,
                              float dmg) {
    // Restarts the flash. With a second hit 0.05 s after the first, the first restore would end
    // the new flash at 0.1 s; cancelled, the body turns normal at 0.15 s.
    _materialResetTween.Kill();
    if (engine::SkinnedMeshRenderer* body = bodyMesh.Get()) body->sharedMaterial = hurtMaterial;
    _materialResetTween = engine::Tween::InvokeLater(
        *this, kHurtFlash,
        [](EnemyFeedback& self) {
            if (engine::SkinnedMeshRenderer* body = self.bodyMesh.Get())
                body->sharedMaterial = self._normalMaterial;
        },
        true);
    damage_number::Show(_floating.Get(), _levelManager.Get(),
                        transform().position() + engine::Vector3{0.0f, height, 0.0f}, damageType,
                        dmg, name());
}

void EnemyFeedback::OnDeath(Damageable*, const TeamData*, float) {
    // A restore still queued from the killing hit would put the normal material back over the dead
    // one.
    _materialResetTween.Kill();
    if (engine::SkinnedMeshRenderer* body = bodyMesh.Get()) body->sharedMaterial = deadMaterial;
    Damageable* enemy = _damageable.Get();
    if (engine::MeshRenderer* hat = hatMesh.Get()) {
        engine::Transform& hatTransform = hat->transform();
        // Detached so that the hat follows its own jump and does not sink with the enemy.
        hatTransform.SetParent(nullptr);
        const engine::Vector3 enemyPosition =
            enemy ? enemy->transform().position() : transform().position();
        engine::Tween::Jump(hatTransform, enemyPosition - engine::Vector3{0.0f, 1.5f, 0.0f}, 3.0f,
                            1, 0.5f);
    }
    engine::Tween::InvokeLater(
        *this, 1.0f,
        [](EnemyFeedback& self) {
            if (engine::MeshRenderer* hat = self.hatMesh.Get()) {
                // No longer a child of the enemy, the hat has to be destroyed on its own, once it
                // has shrunk to nothing.
                engine::SceneObject* hatObject = &hat->sceneObject();
                engine::Tween::Scale(hat->transform(), engine::Vector3::zero(), 1.0f)
                    .OnComplete([hatObject] { engine::Destroy(hatObject); });
            }
            if (Damageable* sinking = self._damageable.Get())
                engine::Tween::Move(sinking->transform(),
                                    self.transform().position() - engine::Vector3{0.0f, 1.0f, 0.0f},
                                    1.0f);
        },
        true);
}
