/*
 * Turns the shot to its aim point, derives the flight time from distance and speed, and lets a
 * move tween finish in the shared arrival.
 */
#include "battle/projectiles/StraightLineProjectile.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tween.hpp"

void StraightLineProjectile::OnInitialized() {
    engine::Vector3 aim;
    if (!TryGetAimPoint(aim)) {
        DestroySelf();
        return;
    }
    engine::Transform& self = transform();
    const engine::Vector3 offset = aim - self.position();
    // Converts radians to degrees: an offset of (3, 3) gives 45, which turns the shot's local x
    // axis towards the aim point.
    const float angle = std::atan2(offset.y, offset.x) * 180.0f / std::numbers::pi_v<float>;
    self.SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
    // Depth is left out: an offset of (3, 4) is 5 units, a third of a second at speed 15, whatever
    // its z.
    const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    float flightTime = 0.0f;
    if (moveSpeed > 0.0f)
        flightTime = distance / moveSpeed;
    else
        engine::Log::Warning("StraightLineProjectile on '" + name() +
                             "' has no move speed; it lands at once.");
    _moveTween = engine::Tween::Move(self, aim, flightTime).SetEase(moveEase).OnComplete([this] {
        Arrive(aoeDamageEffect, explosionVFX, nullptr);
    });
    ArmSafetyNet(flightTime);
}

void StraightLineProjectile::OnDestroy() {
    ProjectileBase::OnDestroy();
    _moveTween.Kill();
}
