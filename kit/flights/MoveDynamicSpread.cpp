/*
 * Adds a random scatter and a spin to the base flights. Towards a moving target the unit is first
 * tweened to the scatter point, and the end of that tween starts the inherited Home. Towards a
 * fixed point it is placed on the scatter point at once and tweened from there. In both cases the
 * unit is destroyed at the end.
 */
#include "kit/flights/MoveDynamicSpread.hpp"

#include <utility>

#include "engine/core/Random.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Scene.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/utilities/CustomObservable.hpp"
#include "kit/flights/FlightAnchor.hpp"

// The point lies within spreadRadius of the shifted source, in any direction, height included.
engine::Vector3 MoveDynamicSpread::SpreadPoint(engine::Vector3 source) const {
    return source + sourceOffset + engine::Random::PointInUnitBall() * spreadRadius;
}

void MoveDynamicSpread::Spin(engine::SceneObject& unit) const {
    const engine::Vector3 euler{engine::Random::Range(-180.0f, 180.0f),
                                engine::Random::Range(-180.0f, 180.0f),
                                engine::Random::Range(-180.0f, 180.0f)};
    unit.transform().SetEulerAngles(euler);
    // The turn is 90 degrees on each axis from the random start, spread over spreadDuration.
    engine::Tween::LocalRotate(unit.transform(), euler + engine::Vector3{90.0f, 90.0f, 90.0f},
                               spreadDuration);
}

void MoveDynamicSpread::DoAnimation(engine::Vector3 source, engine::Transform& target,
                                    engine::Vector3 targetOffset, engine::SceneObject& unit,
                                    std::function<void()> onComplete) {
    const engine::Vector3 spreadPoint = SpreadPoint(source);
    Spin(unit);
    engine::SceneObject* unitPtr = &unit;
    // The target may be destroyed during the throw, so it is held by a Ref and checked again
    // before homing.
    engine::Ref<engine::Transform> targetRef(target);
    // The throw starts where the unit stands; source only sets where the scatter is centred. The
    // callback captures this, so the mover must outlive the throw.
    engine::Tween::Move(unit.transform(), spreadPoint, spreadDuration)
        .OnComplete([this, unitPtr, targetRef, targetOffset, done = std::move(onComplete)] {
            if (!targetRef) {
                engine::Destroy(unitPtr);
                return;
            }
            // Home continues from the unit's current place, whereas the base DoAnimation would put
            // it back at a source.
            Home(*targetRef, targetOffset, *unitPtr, done);
        });
}

void MoveDynamicSpread::DoAnimation(engine::Vector3 source, engine::Vector3 targetPos,
                                    engine::SceneObject& unit, std::function<void()> onComplete) {
    const engine::Vector3 spreadPoint = SpreadPoint(source);
    unit.transform().SetPosition(spreadPoint);
    Spin(unit);
    // Travel is measured from the scatter point, so the curve's end value of 1 lands exactly on
    // targetPos.
    const engine::Vector3 travel = targetPos - spreadPoint;
    engine::SceneObject* unitPtr = &unit;
    // The trip lasts spreadDuration whatever its length; _moveSpeed plays no part here.
    Veskar::Utils::CustomObservable::Tween(0.0f, 1.0f, spreadDuration,
                                           GetLerpCurve(_lerpCurve, _easeInOutPower))
        .Subscribe([unitPtr, spreadPoint, travel](
                       float x) { unitPtr->transform().SetPosition(spreadPoint + travel * x); },
                   [unitPtr, done = std::move(onComplete)] {
                       if (done) done();
                       engine::Destroy(unitPtr);
                   })
        .AddTo(FlightAnchor::Of(unit));
}
