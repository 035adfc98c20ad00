/*
 * Once an attack is ready, the first damageable on the sensor's list picks the lane, and one
 * template object is launched down it. The launch is a linear move tween whose completion destroys
 * the object; nothing here steers it or tests for hits.
 */
#include "combat/weapons/LineDirectionAttacker.hpp"

#include "combat/Damageable.hpp"
#include "combat/DamageableSensorBase.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/tween/Tween.hpp"

void LineDirectionAttacker::OnUpdate() {
    AttackerBase::OnUpdate();
    if (IsAttackTime()) Attack();
}

void LineDirectionAttacker::Attack() {
    AttackerBase::Attack();
    DamageableSensorBase* listing = sensor.Get();
    if (!listing) return;
    const DamageableList& listed = listing->GetDamageables();
    if (Damageable* target = listed.empty() ? nullptr : listed.front().Get()) AttackTarget(*target);
}

void LineDirectionAttacker::AttackTarget(Damageable& target) {
    if (!attackerPrefab) return;
    // The negated test refuses NaN along with zero and negative speeds, since the move's duration
    // below is a division by speed.
    if (!(speed > 0.0f)) {
        engine::Log::Warning("LineDirectionAttacker on '" + sceneObject().name() +
                             "' has no positive speed and sends nothing");
        return;
    }
    const engine::Transform* muzzle = MuzzlePoint();
    const engine::Vector3 from = muzzle ? muzzle->position() : transform().position();
    // A target at (3, 0, 9) and a muzzle at (0, 1, 2) give a start of (3, 1, 2).
    const engine::Vector3 start{target.transform().position().x, from.y, from.z};
    engine::SceneObject* sent =
        engine::Spawn(*attackerPrefab, start, engine::Quaternion::Identity());
    if (!sent) return;
    // The move ends with the sent object, so its completion only runs while the object lives.
    engine::Tween::Move(sent->transform(), start + engine::Vector3::forward() * moveDistance,
                        moveDistance / speed)
        .SetEase(engine::Ease::Linear)
        .OnComplete([sent] { engine::Destroy(sent); });
}
