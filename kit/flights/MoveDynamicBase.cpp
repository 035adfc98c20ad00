/*
 * Flies a unit to its goal in one of two ways. A moving target is chased step by step at constant
 * speed by Home, with the state of each flight in a shared block owned by its frame callback. A
 * fixed point is reached by a timed tween shaped by the chosen curve. Both subscriptions are tied
 * to a component of the unit, and both call the completion callback before destroying the unit.
 */
#include "kit/flights/MoveDynamicBase.hpp"

#include <limits>
#include <memory>
#include <utility>

#include "engine/core/Ref.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/routine/Observable.hpp"
#include "framework/animation/LerpCurves.hpp"
#include "framework/utilities/CustomObservable.hpp"
#include "kit/flights/FlightAnchor.hpp"

namespace {
// Compared with a squared distance, so arrival counts from about 0.316 units: at 0.3 away, 0.09 is
// within the limit.
constexpr float kArrivalSqrDistance = 0.1f;
constexpr float kStillDistance = 1e-5f;
}  // namespace

const MoveDynamicBase::Curve& MoveDynamicBase::Linear() {
    static const Curve identity = [](float x) { return x; };
    return identity;
}

// An unlisted value falls back to the linear curve, which ignores the power.
MoveDynamicBase::Curve MoveDynamicBase::GetLerpCurve(LerpCurve curve, float power) {
    switch (curve) {
        case LerpCurve::EaseIn:
            return Veskar::Utils::LerpCurves::EaseIn(0.0f, 1.0f, power);
        case LerpCurve::EaseOut:
            return Veskar::Utils::LerpCurves::EaseOut(0.0f, 1.0f, power);
        case LerpCurve::EaseInOut:
            return Veskar::Utils::LerpCurves::EaseInOut(power);
        default:
            return Linear();
    }
}

void MoveDynamicBase::DoAnimation(engine::Vector3 source, engine::Transform& target,
                                  engine::Vector3 targetOffset, engine::SceneObject& unit,
                                  std::function<void()> onComplete) {
    unit.transform().SetPosition(source);
    Home(target, targetOffset, unit, std::move(onComplete));
}

void MoveDynamicBase::Home(engine::Transform& target, engine::Vector3 targetOffset,
                           engine::SceneObject& unit, std::function<void()> onComplete) {
    // The speed is copied in at the start, so a later change of _moveSpeed leaves running flights
    // alone.
    struct Flight {
        engine::Ref<engine::Transform> target;
        engine::SceneObject* unit;
        engine::Vector3 offset;
        float speed;
        // Infinity keeps the first tick from counting as an arrival before any distance has been
        // measured.
        float sqrDistance = std::numeric_limits<float>::infinity();
        bool done = false;
        std::function<void()> onComplete;
    };
    auto flight = std::make_shared<Flight>(
        Flight{engine::Ref<engine::Transform>(target), &unit, targetOffset, _moveSpeed,
               std::numeric_limits<float>::infinity(), false, std::move(onComplete)});
    engine::Observable::EveryUpdate()
        .Subscribe([flight] {
            Flight& f = *flight;
            // Once set, done keeps any further tick from completing or destroying a second time.
            if (f.done) return;
            if (!f.target) {
                f.done = true;
                engine::Destroy(f.unit);
                return;
            }
            const engine::Vector3 goal = f.target->position() + f.offset;
            // This tests the distance left by the previous tick's step, so completion comes one
            // tick after the unit gets close.
            if (f.sqrDistance <= kArrivalSqrDistance) {
                f.done = true;
                // The callback runs before Destroy, so it can still use the unit.
                if (f.onComplete) f.onComplete();
                engine::Destroy(f.unit);
                return;
            }
            engine::Transform& t = f.unit->transform();
            const engine::Vector3 towards = goal - t.position();
            const float distance = towards.Magnitude();
            // Dividing by the distance turns the offset into a direction; a unit already on the
            // goal has none and stays put.
            if (distance > kStillDistance) {
                t.SetPosition(t.position() +
                              towards * (f.speed * engine::Time::deltaTime() / distance));
            }
            f.sqrDistance = (goal - t.position()).SqrMagnitude();
        })
        .AddTo(FlightAnchor::Of(unit));
}

void MoveDynamicBase::DoAnimation(engine::Vector3 source, engine::Vector3 targetPos,
                                  engine::SceneObject& unit, std::function<void()> onComplete) {
    const engine::Vector3 travel = targetPos - source;
    engine::SceneObject* unitPtr = &unit;
    // Duration is distance over speed: 10 units at a speed of 20 take 0.5 seconds. Each step is
    // computed from the source, so rounding does not build up along the way.
    Veskar::Utils::CustomObservable::Tween(0.0f, 1.0f, travel.Magnitude() / _moveSpeed,
                                           GetLerpCurve(_lerpCurve, _easeInOutPower))
        .Subscribe([unitPtr, source,
                    travel](float x) { unitPtr->transform().SetPosition(source + travel * x); },
                   [unitPtr, done = std::move(onComplete)] {
                       if (done) done();
                       engine::Destroy(unitPtr);
                   })
        .AddTo(FlightAnchor::Of(unit));
}
