/*
 * Drives a beam in one of two modes chosen at launch. A targeted beam is turned and stretched
 * towards its target on each update until its life time is used up, and goes away early if the
 * target dies. An untargeted beam takes a fixed rotation and grows through a scale tween. Both
 * deal damage from the trigger callback, which uses _hits to strike a unit once, and both have a
 * timed removal.
 */
#include "battle/projectiles/StaticLineProjectile.hpp"

#include <algorithm>

#include "battle/attacks/AoeDamageEffect.hpp"
#include "battle/lanes/PvELane.hpp"
#include "combat/Damageable.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/tween/Tween.hpp"

namespace {
// The beam's up direction while it faces its target.
constexpr engine::Vector3 kBeamUp{0.0f, 0.0f, -1.0f};
}  // namespace

void StaticLineProjectile::OnCreate() {
    ProjectileBase::OnCreate();
    _hits.reserve(16);
}

void StaticLineProjectile::OnInitialized() {
    if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    if (auto* box = GetComponent<engine::BoxCollider>()) box->isTrigger = true;

    engine::Transform& self = transform();
    if (targetedProjectile) {
        Damageable* aimed = target.Get();
        if (!aimed) {
            DestroySelf();
            return;
        }
        _targetDied = aimed->OnHealthEnd.Connect(this, &StaticLineProjectile::OnTargetDied);
        // Zero length until StretchTo sets z below; x and y keep the beam's thickness.
        self.SetLocalScale({StartScale.x, StartScale.y, 0.0f});
        StretchTo(aimed->transform().position());
        _aimTime = 0.0f;
    } else {
        self.SetRotation(engine::Quaternion::Euler(SpawnRotation));
        self.SetLocalScale(StartScale);
        const float growth = std::max(lifeTime, 0.0f);
        _growth = engine::Tween::Scale(self, EndScale, growth)
                      .SetEase(engine::Ease::Linear)
                      .OnComplete([this] {
                          if (endStayTime > 0.0f)
                              engine::Destroy(&sceneObject(), endStayTime);
                          else
                              DestroySelf();
                      });
    }
    // A lifeTime of 2 and an endStayTime of 1 give 3.06 seconds; a lifeTime of 0 or less gives
    // 0.1. For a targeted beam whose target survives, this is the timer that ends it.
    const float life = lifeTime > 0.0f ? (lifeTime + endStayTime) * 1.02f : 0.1f;
    engine::Tween::InvokeLater(*this, life, [](StaticLineProjectile& beam) { beam.DestroySelf(); });
    _hits.clear();
    // Set last, so updates and contacts are ignored until the beam has its shape and an empty hit
    // list.
    init = true;
}

void StaticLineProjectile::OnUpdate() {
    // Once the life time is used up, the beam keeps its last direction and length through the stay
    // time.
    if (!init || !targetedProjectile || _aimTime >= lifeTime) return;
    _aimTime += engine::Time::deltaTime();
    Damageable* aimed = target.Get();
    if (!aimed) return;
    const engine::Vector3 origin = transform().position();
    engine::Vector3 aim = aimed->transform().position();
    // Ending on the collider's nearest point makes the beam stop at the target's surface; without
    // a collider it reaches for the target's position.
    if (const auto* collider = aimed->GetComponent<engine::Collider>())
        aim = collider->ClosestPoint(origin);
    StretchTo(aim + targetOffset);
}

void StaticLineProjectile::StretchTo(engine::Vector3 aim) {
    engine::Transform& self = transform();
    const engine::Vector3 origin = self.position();
    const engine::Vector3 forward = aim - origin;
    // A zero vector has no direction, so the beam keeps its rotation and only its length becomes
    // 0.
    if (forward.SqrMagnitude() > 0.0f)
        self.SetRotation(engine::Quaternion::LookRotation(forward, kBeamUp));
    engine::Vector3 scale = self.localScale();
    // The distance is used directly as the z scale: an aim point at an offset of (3, 4, 0) gives
    // 5. This fits a beam one unit long along its local z axis, under an unscaled parent.
    scale.z = forward.Magnitude();
    self.SetLocalScale(scale);
}

void StaticLineProjectile::OnTriggerStay(engine::Collider& other) {
    if (!init) return;
    Damageable* damageable = other.sceneObject().GetComponent<Damageable>();
    if (!damageable || damageable->TeamData() == sourceTeam) return;
    Damageable* aimed = target.Get();
    // If the target no longer exists, aimed is null and matches no unit, so a targeted beam then
    // hits nothing.
    if (targetedProjectile && damageable != aimed) return;
    // The callback repeats while a unit stays inside, so this check is what limits the beam to one
    // hit per unit.
    if (std::find(_hits.begin(), _hits.end(), damageable) != _hits.end()) return;
    _hits.emplace_back(damageable);
    damageSource.Hit(*damageable, damage, nullptr, sourceTeam, nullptr);
    const engine::Vector3 position = transform().position();
    if (aoeDamageEffect)
        aoeDamageEffect->Apply(damageable->transform().position(), position, sourceTeam, damage,
                               laneFilter.Get(), forceLaneKnockback, isPlayer,
                               targetedProjectile ? aimed : nullptr, &damageSource);
    SpawnExplosion(explosionVFX, position);
}

void StaticLineProjectile::OnTargetDied(Damageable*, const TeamData*, float) {
    DestroySelf();
}

void StaticLineProjectile::OnDestroy() {
    ProjectileBase::OnDestroy();
    _growth.Kill();
}
