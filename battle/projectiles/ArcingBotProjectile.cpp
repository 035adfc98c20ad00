/*
 * Flies a shot in two tweened legs, out to a hover point and down to an aim point fixed at launch,
 * then damages the target once and destroys itself. The sequence drives everything: each step
 * turns the shot and its completion calls Land. Without an aim point the shot is destroyed at
 * once.
 */
#include "battle/projectiles/ArcingBotProjectile.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "combat/Damageable.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tween.hpp"

void ArcingBotProjectile::OnInitialized() {
    engine::Vector3 aim;
    if (!TryGetAimPoint(aim)) {
        DestroySelf();
        return;
    }
    engine::Transform& self = transform();
    const engine::Vector3 start = self.position();
    const float side = engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
    // Measured from whichever x is larger: start 0, aim 5 and arcHeight 2 put the hover point at x
    // = 7 or 3.
    const engine::Vector3 hover{
        std::max(aim.x, start.x) + side * arcHeight,
        (start.y + aim.y) * 0.5f + engine::Random::Range(-randomArcOffset, randomArcOffset),
        start.z};
    // Set before the first step, which measures its direction of travel from here.
    lastPosition = start;
    movementTween = engine::Tween::Sequence()
                        .Append(engine::Tween::Move(self, hover, hoverTime).SetEase(hoverEase))
                        .Append(engine::Tween::Move(self, aim, dropTime).SetEase(dropEase))
                        .OnStep([this] { RotateTowardsTravel(); })
                        .OnComplete([this] { Land(); })
                        .SetOwner(sceneObject());
}

void ArcingBotProjectile::RotateTowardsTravel() {
    if (!rotateTowardsDirection) return;
    engine::Transform& self = transform();
    const engine::Vector3 position = self.position();
    const engine::Vector3 moved = position - lastPosition;
    // Returns without storing the position, so that tiny moves add up until they give a usable
    // direction.
    if (moved.Magnitude() <= 0.00001f) return;
    const float angle = std::atan2(moved.y, moved.x) * 180.0f / std::numbers::pi_v<float>;
    self.SetRotation(engine::Quaternion::RotateTowards(self.rotation(),
                                                       engine::Quaternion::Euler(0.0f, 0.0f, angle),
                                                       rotationSpeed * engine::Time::deltaTime()));
    lastPosition = position;
}

void ArcingBotProjectile::Land() {
    // No distance is tested: a target that has moved away from the aim point is still hit.
    if (_arrived || sceneObject().IsPendingDestroy()) return;
    _arrived = true;
    if (Damageable* hit = target.Get())
        hit->DoDamage(damage, nullptr, sourceTeam, nullptr, transform().position(), false);
    DestroySelf();
}

void ArcingBotProjectile::OnDestroy() {
    ProjectileBase::OnDestroy();
    // The tween's callbacks hold this object, so they must not outlive it.
    movementTween.Kill();
}
